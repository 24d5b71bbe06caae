// The mission HUD of both campaigns: the campaign's own flight and weapon HUD
// (the first campaign's weapon HUD, or the free-flight HUD of the second)
// with what every mission adds on its own canvas ("Mission HUD"):
//   - the in-flight controls ("In-flight controls"): the campaign's controls
//     gathered under one group, plus the pause button, the guided-missile
//     button with its filler and refill ring, the boost button (first
//     campaign; the flight HUD has its own) and the boost gauge, the
//     countdown (minutes : seconds : hundredths) and, in the first campaign,
//     the speed and altitude read-outs. The group is the controllers'
//     `TopBar`: hidden while any panel is open;
//   - the panels: mission complete (replay, map, next), mission failed
//     (replay, map), pause (resume, replay, map), and the resupply panels for
//     guided missiles and boosts (the missiles' own is the campaign HUD's),
//     each over a dimmed screen, with buttons large enough for a thumb;
//   - the enemy indicators (`pointer`) on a canvas of screen pixels.
// The radar is not here: it rides on each aircraft (kit::RadarDisplay), and
// the panels hide it while they are shown (RadarDisable).
#pragma once
#include <string>

#include "content/hud/flight_hud.h"
#include "content/hud/weapon_hud.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class Button;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace game {
class RadialSlider;
}

namespace content {

// What differs between the campaigns' HUDs: the first campaign fires with one
// trigger and a weapon switch (FireController), shows a speed read-out of its
// own and boosts from a HUD button; the second has one button per weapon
// (FireController1), the flight HUD's speed read-out, throttle, gear and brake.
enum class Campaign { First, Second };

struct MissionHudOptions {
  Campaign campaign = Campaign::First;
  std::string title;  // shown in the top bar, e.g. "MISSION 1"
};

struct MissionHud {
  Campaign campaign = Campaign::First;
  WeaponHud weapons;  // first campaign only
  FlightHud flight;   // second campaign only

  engine::Ref<engine::GameObject> topBar;  // "In-flight controls"
  engine::Ref<engine::GameObject> pauseButton;
  engine::Ref<engine::GameObject> cockpitButton;
  engine::Ref<engine::Button> guidedFire;
  engine::Ref<engine::Button> guidedFireFiller;
  engine::Ref<engine::Animator> filler;  // the guided button's refill ring ("fill")
  engine::Ref<engine::GameObject> boostButton;
  engine::Ref<engine::GameObject> engineSwitch;  // second campaign: the scene adds its EngineController
  engine::Ref<game::RadialSlider> dial;           // second campaign
  engine::Ref<engine::Image> boostGauge;
  engine::Ref<engine::GameObject> countdown;  // the enemy arrows keep below it
  engine::Ref<engine::Text> mins, secs, hundredths;
  engine::Ref<engine::GameObject> speedMeter, altitudeMeter;
  engine::Ref<engine::Text> speedText, altitudeText;
  engine::Ref<engine::Image> leftMissileLamp, rightMissileLamp;
  engine::Ref<engine::GameObject> crosshairCamera;

  engine::Ref<engine::GameObject> missionComplete;
  engine::Ref<engine::GameObject> completeReplay, completeMap, completeNext;
  engine::Ref<engine::GameObject> missionFailed;
  engine::Ref<engine::Text> failedNote;  // why the mission was lost, written by the controller
  engine::Ref<engine::GameObject> failedReplay, failedMap;
  engine::Ref<engine::GameObject> pauseMenu;
  engine::Ref<engine::GameObject> resume, pauseReplay, pauseMap;
  engine::Ref<engine::GameObject> guidedBundle, guidedBundleClose;
  engine::Ref<engine::GameObject> boosterBundle, boosterBundleClose;
  engine::Ref<engine::GameObject> missileBundle, missileBundleClose;

  engine::Ref<engine::GameObject> indicators;  // carries the `pointer`
};

MissionHud buildMissionHud(engine::Scene& scene, const MissionHudOptions& options);

// Wires the HUD to the components on the mission's controller object: the
// mission controller (`gui` or `gui1`), the campaign's fire controller, the
// boost (`Booster` or `Booster1`), the `Timer` and the `CameraSwitch`. Each
// one missing is logged and its buttons left unbound. Flight controls of the
// second campaign (throttle, gear, brake) stay with the scene, which knows the jet.
void bindMissionHud(const MissionHud& hud, engine::GameObject& controller);

}  // namespace content
