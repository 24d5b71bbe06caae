/*
 * Holds the rules that differ between the two campaigns: what wins, what loses, what the read-outs
 * show and how a guided missile is fired. Each start() hands its missile stock to startMission(),
 * and runRules() then drives the checks, from update() in gui and from lateUpdate() in gui1. A
 * loss is latched in flag and chk so that it is handled once. The guided missile count lives both
 * in the preferences and in the launcher, and the two FireGMissile() versions keep them in step
 * differently. A small mover for the completion scene closes the code.
 */
#include "game/missions/gui.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controls.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/camera_switch.h"
#include "game/missions/command_sounds.h"
#include "game/missions/timer.h"
#include "game/shell/pref_keys.h"
#include "kit/path_mover.h"
#include "kit/projectile_launcher.h"

namespace game {

namespace {

// "Scene3" -> 3 (first campaign), "Scene3d" -> 3 (second), else 0.
int missionIn(const std::string& sceneName, const char* suffix) {
  // The whole name is compared, so "Scene3d" gives 3 with the suffix "d" but 0 with an empty one.
  for (int n = 1; n <= keys::kMissionCount; ++n)
    if (sceneName == "Scene" + std::to_string(n) + suffix) return n;
  return 0;
}

// The briefing of the campaign's mission after this one, stored as "level";
// none after the last.
void loadNextMission(engine::Engine& engine, const std::string& sceneName, const char* suffix) {
  const int mission = missionIn(sceneName, suffix);
  // Zero means a scene outside this campaign. In that case, as after the last mission, nothing is
  // stored and no scene is loaded.
  if (mission == 0 || mission == keys::kMissionCount) return;
  if (auto* prefs = engine.subsystem<engine::PrefsStore>())
    prefs->setString(keys::kLevel, "Scene" + std::to_string(mission + 1) + suffix);
  engine.loadScene("mission2");
}

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->setActive(on);
}

void logGuidedPress(int stored, int ammunition) {
  engine::log::debug("yyyy");
  engine::log::debug("IN PREFS:  ", stored);
  engine::log::debug("GuidedMissile.Ammo: ", ammunition);
}

}  // namespace

// --- gui ---------------------------------------------------------------------------

void gui::awake() { Crshr = scene().findWithTag("Crosshair"); }

void gui::start() {
  engine::log::debug("ggjh");
  auto* prefs = engine().subsystem<engine::PrefsStore>();
  // Only a missing key gets the starting two missiles; a stored 0 is a used-up stock and is kept.
  if (prefs && !prefs->hasKey(keys::kGuidedMissile)) prefs->setInt(keys::kGuidedMissile, 2);
  startMission(storedGuidedMissiles());
}

bool gui::announcesLastTarget(const std::string& sceneName) const {
  return sceneName == "Scene2" || sceneName == "Scene4";
}

int gui::missionNumber(const std::string& sceneName) const { return missionIn(sceneName, ""); }

void gui::showCompletion() {
  // With a "MissionComplete" marker in the scene, the flight view gives way to the final camera
  // and dialg() follows 4 s later. Without one, the MC panel opens at once.
  if (scene().findWithTag("MissionComplete")) {
    CameraSwitch::c = false;
    if (engine::GameObject* overlay = scene().find("Crosshair camera")) overlay->setActive(false);
    // Both component types are tried, so the crosshair is hidden whichever of them draws it, while
    // its object stays active.
    if (engine::GameObject* cross = Crshr.get()) {
      if (auto* renderer = cross->getComponent<engine::Renderer>()) renderer->setEnabled(false);
      if (auto* graphic = cross->getComponent<engine::Graphic>()) graphic->setEnabled(false);
    }
    setActive(finalCam, true);
    setActive(TopBar, false);
    schedule("dialg", 4.0f, [this] { dialg(); });
  } else {
    setActive(MC, true);
    setActive(TopBar, false);
  }
}

bool gui::targetEscaped() const {
  const engine::GameObject* mover = scene().findWithTag("Mover");
  const auto* path = mover ? mover->getComponent<kit::PathMover>() : nullptr;
  // The flag limits the warning to one per controller, as this runs again with each failure check.
  if (!path && !warnedNoMover_) {
    engine::log::warn("Mission \"", scene().name(), "\" has no path mover tagged \"Mover\": the target cannot escape");
    warnedNoMover_ = true;
  }
  // The default EndPoint of -1 equals no waypoint count, so such a mission has no escape.
  return path && path->waypointsReached() == EndPoint;
}

void gui::checkFailure() {
  const bool escaped = targetEscaped();
  // Either cause is enough, but not while the MC panel shows or once flag records a loss. An open
  // resupply panel or pause menu only postpones it: flag stays false, so a later check can still
  // declare the loss.
  if (!(escaped || !player()) || active(MC) || flag || resupplyPanelOpen(true) || p) return;
  engine().setTimeScale(0.0f);
  MFail = true;
  // When both causes hold at once, the escape is the one reported.
  sayWhyFailed(escaped ? "The target got away" : "Your jet went down");
  setActive(MF, true);
  setActive(TopBar, false);
  if (FireControls* fire = fireControls()) fire->chk = false;
  if (!chk) {
    if (escaped)
      if (CommandSounds* radio = CommandSounds::find(scene())) radio->targetEscapd();
    // The clock is stopped: the callout waits on real time.
    startRoutine("MFsound", failureCalloutAfter(2.1f));
    chk = true;
  }
  flag = true;
}

void gui::MFsound() {
  if (CommandSounds* radio = CommandSounds::find(scene())) radio->MissionFailed();
}

std::string gui::altitudeReadout(float height) const {
  // The fraction is dropped before the multiplication, so the read-out moves in tens: 123.7 shows
  // as " 1230ft".
  return " " + std::to_string(static_cast<long long>(height) * 10) + "ft";
}

// The framed flight has no airspeed of its own: the read-out only looks alive.
std::string gui::speedReadout() { return std::to_string(engine().random().range(500, 600)) + "KN"; }

void gui::escapeFromBoostPanel() {
  if (auto* booster = gameObject().getComponent<Booster>()) booster->HideBoosterBundle();
}

void gui::next() {
  leaveWith([this] { loadNextMission(engine(), scene().name(), ""); });
}

void gui::FireGMissile() {
  kit::ProjectileLauncher* launcher = GuidedMissile.get();
  const float now = static_cast<float>(time().time);
  logGuidedPress(storedGuidedMissiles(), launcher ? launcher->ammunition : 0);
  // Here t is the time of the last accepted press. A press inside the gate is logged but changes
  // nothing.
  if (!launcher || !(now > t + kGuidedMissileGate)) return;
  if (launcher->ammunition > 0) {
    launcher->shoot();
    // The store is lowered first and then copied to the launcher, so the launcher ends with the
    // stored count whatever shoot() did to it: 5 stored becomes 4 in both. The test for more than
    // 0 keeps the store from going negative.
    if (const int stored = storedGuidedMissiles(); stored > 0) storeGuidedMissiles(stored - 1);
    launcher->ammunition = storedGuidedMissiles();
    refill(0.4f);
  }
  // Read after the shot, so firing the last missile changes the button at once. A press with none
  // left comes here too and restarts the gate below.
  if (launcher->ammunition == 0) setGuidedFireAlpha(0.5f);
  t = now;
}

// --- gui1 --------------------------------------------------------------------------

void gui1::start() {
  Crshr = scene().findWithTag("Crosshair");
  Player = scene().findWithTag("Player");
  // The mission's extra missiles on a huge stock must not wrap around.
  startMission(engine::saturatingAdd(storedGuidedMissiles(), guidedMissileNum));
  if (const kit::ProjectileLauncher* launcher = GuidedMissile.get())
    engine::log::debug("GuidedMissile.Ammo: ", launcher->ammunition);
}

bool gui1::announcesLastTarget(const std::string& sceneName) const {
  return sceneName == "Scene2d" || sceneName == "Scene4d";
}

const char* gui1::completionTag() const {
  const engine::GameObject* jet = Player.get();
  const auto* flight = jet ? jet->getComponent<JetController>() : nullptr;
  // Landed belongs to the class, while the speed comes from this jet, so a missing jet or
  // controller counts as not stopped. In the landing mission the tag is "EnemyBase" only while
  // this holds.
  const bool stoppedOnTheGround = JetController::Landed && flight && flight->sp < 10.0f;
  return wonByLanding(scene().name()) && stoppedOnTheGround ? "EnemyBase" : "EnemyJet";
}

// Only missions 1 to 5 unlock a next one; the last stores nothing.
int gui1::missionNumber(const std::string& sceneName) const {
  const int mission = missionIn(sceneName, "d");
  return mission < keys::kMissionCount ? mission : 0;
}

void gui1::showCompletion() {
  setActive(TopBar, false);
  if (scene().findWithTag("MissionComplete"))
    schedule("dialg", 4.0f, [this] { dialg(); });
  else
    setActive(MC, true);
}

void gui1::checkFailure() {
  const Timer* clock = timer();
  // A mission without a timer cannot run out of time; only the loss of the player ends it.
  const bool timeUp = clock && clock->RemainingTime <= 0.0f;
  if (!(timeUp || !player()) || active(MC) || flag || resupplyPanelOpen(false) || p) return;
  MFail = true;
  sayWhyFailed(timeUp ? "Time ran out" : "Your jet went down");
  setActive(TopBar, false);
  if (!chk) {
    // Unlike in gui, the clock keeps running here, because schedule() waits on it. MFsound() stops
    // it 4 s later, when it opens the MF panel.
    schedule("MFsound", 4.0f, [this] { MFsound(); });
    chk = true;
  }
  // Set at once rather than in MFsound(), so the checks made during the 4 s wait do not handle the
  // loss again.
  flag = true;
}

void gui1::MFsound() {
  if (CommandSounds* radio = CommandSounds::find(scene())) radio->MissionFailed();
  engine().setTimeScale(0.0f);
  setActive(MF, true);
  if (FireControls* fire = fireControls()) fire->chk = false;
}

std::string gui1::altitudeReadout(float height) const {
  // Whole units without the factor of ten that gui applies: 1234.9 shows as " 1234ft".
  return " " + std::to_string(static_cast<long long>(height)) + "ft";
}

std::string gui1::speedReadout() {
  const engine::GameObject* jet = Player.get();
  const auto* flight = jet ? jet->getComponent<JetController>() : nullptr;
  return std::to_string(flight ? static_cast<long long>(flight->sp) : 0LL) + "KN";
}

void gui1::next() {
  leaveWith([this] { loadNextMission(engine(), scene().name(), "d"); });
}

void gui1::FireGMissile() {
  kit::ProjectileLauncher* launcher = GuidedMissile.get();
  const float now = static_cast<float>(time().time);
  logGuidedPress(storedGuidedMissiles(), launcher ? launcher->ammunition : 0);
  if (!launcher || !(now > t + kGuidedMissileGate)) return;
  // An empty launcher opens the missile bundle panel and stops the clock, unless this campaign's
  // mission is already lost or won.
  if (launcher->ammunition <= 0) {
    if (!MFail && !MComp) {
      engine().setTimeScale(0.0f);
      setActive(GMissileBundle, true);
      setActive(TopBar, false);
    }
  } else {
    launcher->shoot();
    // The launcher is not reset from the store as in gui, since that would drop the mission's
    // extra missiles: with 2 stored and 3 extra, startMission() was given 5. Once the store is at
    // 0, further shots leave it there.
    if (const int stored = storedGuidedMissiles(); stored > 0) storeGuidedMissiles(stored - 1);
    refill(0.4f);
    engine::log::debug("GuidedMissile.Ammo: ", launcher->ammunition);
  }
  if (launcher->ammunition == 0) setGuidedFireAlpha(0.5f);
  t = now;
}

// --- movetowards -------------------------------------------------------------------

void movetowards::start() { Target = scene().findWithTag("MissionComplete"); }

void movetowards::update() {
  const engine::GameObject* target = Target.get();
  if (!target) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 to = target->transform().position();
  const glm::vec3 gap = to - from;
  const float distance = glm::length(gap);
  const float step = 15.0f * time().deltaTime;
  // At dt 0.02 the step is 0.3, so a gap of 3 shrinks by a tenth. A gap no longer than the step
  // lands exactly on the target, which prevents overshoot and a division by zero on arrival.
  transform().setPosition(distance <= step ? to : from + gap * (step / distance));
}

}  // namespace game
