/*
 * Turns the screen now showing into at most one tap at a time. fits() settles on its first call
 * whether this run walks menus and keeps that answer. fly() then alternates between a frame that
 * touches a control, a frame that lets it go, and a wait of kSettleSeconds. Once the wait is over,
 * choose() maps the scene's name, or the panel shown at a mission's end, to a control name, and an
 * empty name means no tap this frame.
 */
#include "game/autopilot/menu_walk.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/autopilot/sight.h"
#include "game/hud/hud_control_names.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_control_names.h"

namespace game::autopilot {
namespace {

namespace shell = shellcontrols;

bool shown(engine::Scene& scene, const std::string& control) { return controlPoint(scene, control.c_str()).has_value(); }

bool isShellScreen(const std::string& scene) {
  for (const char* name : {"title", "menu2", "store", "Missions", "mission2"})
    if (scene == name) return true;
  return false;
}

// The mission a scene is: 1..6 of the first campaign ("Scene3"), of the second ("Scene3d"), else 0.
int missionOf(const std::string& scene, bool& second) {
  // "Scene3d" has 7 characters and ends in d, so 6 are left to check and index 5 gives 3.
  // "Scene12" also has 7 but no d, so it fails the length test and gives 0.
  second = scene.size() == 7 && scene.back() == 'd';
  const std::size_t digits = scene.size() - (second ? 1 : 0);
  if (digits != 6 || scene.rfind("Scene", 0) != 0) return 0;
  const int n = scene[5] - '0';
  return n >= 1 && n <= keys::kMissionCount ? n : 0;
}

// A first-campaign mission button a player can start: shown and not greyed out.
bool unlocked(engine::Scene& scene, int n) {
  engine::GameObject* button = scene.find(shell::missionButton(n));
  const auto* b = button ? button->getComponent<engine::Button>() : nullptr;
  return b && b->isActiveAndEnabled() && shown(scene, shell::missionButton(n));
}

}  // namespace

bool MenuWalk::fits(engine::Engine& engine) const {
  engine::Scene& scene = engine.scene();
  if (!walking_) walking_ = isShellScreen(scene.name());
  if (!*walking_) return false;
  if (isShellScreen(scene.name())) return true;
  // In a mission it fits only once an end panel's button can be found on the screen, so it makes
  // no claim on the flight itself.
  for (const char* panel : {hudcontrols::kCompleteNext, hudcontrols::kFailedReplay})
    if (controlPoint(scene, panel)) return true;
  return false;
}

// secondCampaignNext_ is left alone on purpose: it is set on a won mission's panel and read later
// on the map, in another scene.
void MenuWalk::begin() {
  settledAt_ = -1.0;
  markerChosen_ = false;
}

std::string MenuWalk::chooseMission(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  // The first campaign's newest unlocked mission, unless it is the last and won.
  for (int n = keys::kMissionCount; n >= 1; --n) {
    if (!unlocked(scene, n)) continue;
    // With missions 1 to 4 unlocked this returns 4. Mission 6 is returned only until its star
    // shows; after that the loop ends and the second campaign follows.
    if (n < keys::kMissionCount || !shown(scene, shell::missionStar(n))) return shell::missionButton(n);
    break;
  }
  // The first campaign is won: the second campaign's marker, then the map's Play.
  if (!markerChosen_) {
    markerChosen_ = true;
    return shell::mapMarker(secondCampaignNext_);
  }
  return shell::kMapPlay;
}

std::string MenuWalk::choose(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  const std::string& name = scene.name();
  if (name == "menu2") return shell::kMenuPlay;
  if (name == "store") return shown(scene, shell::kHangarPlay) ? shell::kHangarPlay : shell::kHangarPrevious;
  if (name == "Missions") return chooseMission(engine);
  if (name == "mission2") return shell::kTakeOff;
  if (name == "title") return {};

  bool second = false;
  const int mission = missionOf(name, second);
  if (shown(scene, hudcontrols::kFailedReplay)) return hudcontrols::kFailedReplay;
  if (!shown(scene, hudcontrols::kCompleteNext)) return {};
  if (second) {
    secondCampaignNext_ = std::min(mission + 1, 5);
    if (mission == keys::kMissionCount) {
      engine::log::info("Autopilot: both campaigns won; stopping");
      finished_ = true;
      return {};
    }
  }
  return !second && mission == keys::kMissionCount ? hudcontrols::kCompleteMap : hudcontrols::kCompleteNext;
}

void MenuWalk::fly(engine::Engine& engine, PilotControls& controls) {
  const double now = engine.time().realTime;
  // Controls start each frame with everything let go, so returning without a touch is what lifts
  // the finger and completes the tap.
  if (fingerDown_) {  // the tap's finger comes up this frame
    fingerDown_ = false;
    settledAt_ = now + kSettleSeconds;
    return;
  }
  // A negative time marks a fresh begin(), so the first frame on a screen starts the wait instead
  // of tapping.
  if (settledAt_ < 0.0) settledAt_ = now + kSettleSeconds;
  if (now < settledAt_ || finished_) return;
  const std::string control = choose(engine);
  if (control.empty()) return;
  if (const auto at = controlPoint(engine.scene(), control.c_str())) {
    controls.touch(kFinger, *at);
    fingerDown_ = true;
  } else {
    settledAt_ = now + kSettleSeconds;  // not on the screen yet: look again shortly
  }
}

}  // namespace game::autopilot
