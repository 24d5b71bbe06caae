/*
 * Takes a mission from its start to its outcome and serves the buttons of its panels. startMission
 * resets the flags and loads the launcher; runRules then tests for the last target, completion and
 * failure before it refreshes the HUD and reads Escape. Derived controllers supply the tags,
 * panels and texts through the virtual hooks, and own the storage behind the references in flags_.
 * The engine's time scale is shared by pausing, the panels and leaving, so whatever stops the
 * clock relies on another handler to set it back to 1.
 */
#include "game/missions/mission_controller.h"

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/aircraft/fire_controls.h"
#include "game/hud/camera_switch.h"
#include "game/missions/command_sounds.h"
#include "game/missions/timer.h"
#include "game/shell/cash.h"
#include "game/shell/pref_keys.h"
#include "kit/projectile_launcher.h"
#include "kit/tilt_calibrator.h"

namespace game {

namespace {

const glm::vec4 kLampLit{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kLampOff{1.0f, 1.0f, 1.0f, 1.0f};

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->setActive(on);
}

// Falls back to a graphic on the button's own object when no target graphic is set; the result may
// still be null.
engine::Graphic* graphicOf(const engine::Button* button) {
  if (!button) return nullptr;
  if (engine::Graphic* g = button->targetGraphic.get()) return g;
  return button->gameObject().getComponent<engine::Graphic>();
}

// Takes the callout as a member pointer so that the lookup and its null test stand in one place;
// without a radio the callout is dropped.
void say(engine::Scene& scene, void (CommandSounds::*callout)()) {
  if (CommandSounds* radio = CommandSounds::find(scene)) (radio->*callout)();
}

}  // namespace

// --- lookups -----------------------------------------------------------------

bool MissionController::active(const engine::Ref<engine::GameObject>& object) const {
  // Tests the object's own switch, not its parents', and a reference that is unset or gone counts
  // as closed.
  const engine::GameObject* o = object.get();
  return o && o->activeSelf();
}

bool MissionController::resupplyPanelOpen(bool withBoostPanel) const {
  return active(MissileBundle) || active(GMissileBundle) || (withBoostPanel && active(BoosterBundle));
}

// Looked up afresh on each call and null when nothing carries the tag, so callers must test the
// result.
engine::GameObject* MissionController::player() const { return scene().findWithTag("Player"); }
Timer* MissionController::timer() const { return gameObject().getComponent<Timer>(); }
FireControls* MissionController::fireControls() const { return gameObject().getComponent<FireControls>(); }

int MissionController::storedGuidedMissiles() const { return storedStock(engine(), keys::kGuidedMissile); }

void MissionController::storeGuidedMissiles(int count) {
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setInt(keys::kGuidedMissile, count);
}

void MissionController::setGuidedFireAlpha(float alpha) {
  if (engine::Graphic* image = graphicOf(GuidedFire.get())) image->color.a = alpha;
}

// Raises the animator's flag and leaves it to the scheduled disFiller to lower it again after the
// given seconds.
void MissionController::refill(float seconds) {
  if (engine::Animator* filler = Filler.get()) filler->setBool("fill", true);
  schedule("disFiller", seconds, [this] { disFiller(); });
}

// --- start-up and the per-frame rules --------------------------------------------

void MissionController::startMission(int guidedMissiles) {
  engine().setTimeScale(1.0f);
  flags_.p = flags_.MFail = flags_.MComp = false;
  // The start counts as a press, so the time since the last one is measured from here at first.
  t = static_cast<float>(time().time);
  if (engine::GameObject* guided = scene().findWithTag("guided"))
    GuidedMissile = guided->getComponent<kit::ProjectileLauncher>();
  if (kit::ProjectileLauncher* launcher = GuidedMissile.get()) {
    launcher->ammunition = guidedMissiles;
    if (launcher->ammunition == 0) setGuidedFireAlpha(0.5f);
  } else {
    engine::log::warn("Mission \"", scene().name(), "\" has no guided-missile launcher (tag \"guided\")");
  }
  refill(1.0f);
}

void MissionController::runRules() {
  // A missing launcher is treated like an empty one: the filler's image is switched off.
  const kit::ProjectileLauncher* guided = GuidedMissile.get();
  if (const engine::Button* filler = GuidedFireFiller.get())
    if (engine::Graphic* image = graphicOf(filler)) image->setEnabled(guided && guided->ammunition != 0);

  const std::string& sceneName = scene().name();
  // chk2 is set along with the call, otherwise each frame with a single jet left would schedule
  // another callout. The count must be exactly 1, so going from two jets to none within a frame
  // brings no callout.
  if (announcesLastTarget(sceneName) && !chk2 && scene().findAllWithTag("EnemyJet").size() == 1) {
    schedule("OneRemaining", 2.1f, [this] { OneRemaining(); });
    chk2 = true;
  }

  // An open resupply panel only postpones the win, since the test is repeated on the next frame. A
  // failed panel already showing rules it out.
  if (!scene().findWithTag(completionTag()) && !active(MF) && !flag &&
      !resupplyPanelOpen(completionWaitsForBoostPanel())) {
    engine::log::debug("yessss");
    flags_.MComp = true;
    showCompletion();
    // The tag stays absent on later frames, so without this latch the panel would be brought up
    // and the win stored again and again.
    flag = true;
    if (const int mission = missionNumber(sceneName)) storeWin(mission);
  }

  checkFailure();
  updateReadouts();
  updateMissileLamps();
  if (input().keyDown(engine::Key::Escape)) handleEscape();
}

void MissionController::storeWin(int mission) {
  auto* prefs = engine().subsystem<engine::PrefsStore>();
  if (!prefs) return;
  // Progress is only ever raised: winning mission 3 with 3 stored writes 4, while winning mission
  // 2 again with 5 stored leaves the 5.
  if (prefs->getInt(keys::kUnlockedLevel, 1) <= mission) prefs->setInt(keys::kUnlockedLevel, mission + 1);
  const Timer* clock = timer();
  // A mission without a time allowance has no star value; storing 0/0 would
  // leave a stored value that is not a number.
  if (!clock || !(clock->gameTime > 0.0f)) {
    engine::log::warn("Mission \"", scene().name(), "\" has no time allowance; its star value is left as it was");
    return;
  }
  // The star value is the share of the allowance left over: 45 seconds remaining of 180 stores
  // 0.25.
  prefs->setFloat(keys::starKey(mission), clock->RemainingTime / clock->gameTime);
}

void MissionController::updateReadouts() {
  // The early return leaves the texts as last written; they are brought up to date on the first
  // frame after the meters return, if there is a player.
  if (CameraSwitch::c) {
    setActive(Altmeter, false);
    setActive(Speedmeter, false);
    return;
  }
  setActive(Altmeter, true);
  setActive(Speedmeter, true);
  const engine::GameObject* jet = player();
  if (!jet) return;
  if (engine::Text* text = AltitudeText.get()) text->text = altitudeReadout(jet->transform().position().y);
  if (engine::Text* text = speedText.get()) text->text = speedReadout();
}

void MissionController::updateMissileLamps() {
  const engine::GameObject* jet = player();
  if (!jet) return;
  const auto* launcher = jet->getComponentInChildren<kit::ProjectileLauncher>();
  if (!launcher) return;
  engine::Image* left = Lmissile.get();
  engine::Image* right = Rmissile.get();
  // Muzzle 0 goes with the right lamp and muzzle 1 with the left. With any other index both lamps
  // keep their colours.
  if (launcher->muzzleIndex == 0) {
    if (right) right->color = kLampLit;
    if (left) left->color = kLampOff;
  } else if (launcher->muzzleIndex == 1) {
    if (left) left->color = kLampLit;
    if (right) right->color = kLampOff;
  }
}

void MissionController::handleEscape() {
  // One press does one thing, and the order decides which: an open resupply panel is dealt with
  // before the pause menu is considered, so closing a panel does not also pause the game.
  if (active(GMissileBundle)) {
    closeGMissileBundle();
  } else if (active(MissileBundle)) {
    if (FireControls* fire = fireControls()) fire->closeMissileBundle();
  } else if (pauseWaitsForBoostPanel() && active(BoosterBundle)) {
    escapeFromBoostPanel();
  } else if (!flags_.p) {
    CameraSwitch::c = false;
    pause();
  } else if (Pchk) {
    unpause();
    Pchk = false;
  }
}

// --- pause and resume ------------------------------------------------------------

void MissionController::pause() {
  // With the outcome decided or another panel up, the pause menu would cover that panel, so the
  // request is ignored.
  if (flags_.MComp || flags_.MFail || active(MF) || active(MC) || resupplyPanelOpen(pauseWaitsForBoostPanel()))
    return;
  flags_.p = true;
  setActive(TopBar, false);
  setActive(PauseMenu, true);
  // The menu shows at once but the clock runs on: mediation follows after 0.1 seconds and timeStop
  // 0.25 after that, about 0.35 in all.
  schedule("mediation", 0.1f, [this] { mediation(); });
}

void MissionController::mediation() { schedule("timeStop", 0.25f, [this] { timeStop(); }); }

void MissionController::timeStop() {
  engine().setTimeScale(0.0f);
  Pchk = true;
}

void MissionController::unpause() {
  // Refuses under the same panels as pause(), so that resuming cannot start the clock behind one
  // of them.
  if (active(MF) || active(MC) || resupplyPanelOpen(pauseWaitsForBoostPanel())) return;
  engine().setTimeScale(1.0f);
  flags_.p = false;
  kit::TiltCalibrator::of(engine()).calibrate();
  setActive(PauseMenu, false);
  setActive(TopBar, true);
}

// --- leaving ---------------------------------------------------------------------

void MissionController::leaveWith(const std::function<void()>& load) {
  // Set before the load because a pause or the complete panel leaves the scale at 0, and the scale
  // belongs to the engine rather than to the scene being left.
  engine().setTimeScale(1.0f);
  load();
}

void MissionController::replay() {
  leaveWith([this] { engine().reloadScene(); });
}

void MissionController::Menu() {
  leaveWith([this] { engine().loadScene("Missions"); });
}

// --- other handlers ----------------------------------------------------------------

void MissionController::leftRole() {
  if (engine::GameObject* jet = player())
    if (auto* animator = jet->getComponentInChildren<engine::Animator>()) animator->setBool("MultirolingN", true);
}

void MissionController::RightRole() {
  if (engine::GameObject* jet = player())
    if (auto* animator = jet->getComponentInChildren<engine::Animator>()) animator->setBool("Multiroling", true);
}

void MissionController::RoleStop() {
  // leftRole and RightRole each set their own flag and leave the other alone, so stopping has to
  // clear both.
  if (engine::GameObject* jet = player())
    if (auto* animator = jet->getComponentInChildren<engine::Animator>()) {
      animator->setBool("Multiroling", false);
      animator->setBool("MultirolingN", false);
    }
}

void MissionController::OneRemaining() { say(scene(), &CommandSounds::OneTargetRemaining); }

void MissionController::dialg() {
  say(scene(), &CommandSounds::MissionComplete);
  // With this panel active unpause() returns early, so it cannot undo the time stop below.
  setActive(MC, true);
  setActive(finalCam, false);
  engine().setTimeScale(0.0f);
}

void MissionController::FillAgain() {
  // Only an Image has a fill amount; for another kind of graphic, or none, the cast gives null and
  // nothing happens.
  if (auto* image = dynamic_cast<engine::Image*>(graphicOf(GuidedFire.get()))) image->fillAmount = 1.0f;
}

void MissionController::disFiller() {
  if (engine::Animator* filler = Filler.get()) filler->setBool("fill", false);
}

void MissionController::closeGMissileBundle() {
  engine().setTimeScale(1.0f);
  if (kit::ProjectileLauncher* launcher = GuidedMissile.get()) {
    // The stored count replaces the launcher's own, which is how missiles added to the store reach
    // it. With none in store the button keeps its present alpha and no refill plays.
    launcher->ammunition = storedGuidedMissiles();
    if (launcher->ammunition > 0) {
      setGuidedFireAlpha(1.0f);
      refill(0.4f);
    }
  }
  setActive(GMissileBundle, false);
  setActive(TopBar, true);
}

void MissionController::sayWhyFailed(const char* why) {
  if (engine::Text* note = failedNote.get()) note->text = why;
}

engine::Routine MissionController::failureCalloutAfter(float realSeconds) {
  // Real seconds pass even at time scale 0, so the callout still comes when the clock has been
  // stopped.
  co_await engine::realSeconds(realSeconds);
  MFsound();
}

}  // namespace game
