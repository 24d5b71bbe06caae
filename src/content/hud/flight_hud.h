// The free-flight HUD on one canvas ("HUD"): on-screen stick (bottom left),
// throttle slider, the weapon buttons, boost and gear buttons and the brake
// (bottom right), the sliding gear label, speed and height read-outs, a
// cockpit-view button and a crash message; the out-of-missiles panel; and a
// separate crosshair overlay ("Crosshair camera" holding the "Crosshair" and
// the hit / miss marker tagged "HitTex").
//
// The weapons are the second campaign's: a gun button and a missile button,
// each with its ammunition in percent, and two small missile icons that go
// once the missiles are spent.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace game {
class FireController1;
}

namespace content {

struct FlightHud {
  engine::Ref<engine::Slider> throttle;     // 0..1, bottom to top
  engine::Ref<engine::GameObject> joystick;  // carries the kit::ScreenJoystick
  engine::Ref<engine::GameObject> fireButton;  // the weapon buttons' group, shown in the air
  engine::Ref<engine::GameObject> gunButton;
  engine::Ref<engine::GameObject> missileButton;
  engine::Ref<engine::Text> gunPercent;
  engine::Ref<engine::Text> missilePercent;
  engine::Ref<engine::GameObject> leftMissile;   // the small missile icons
  engine::Ref<engine::GameObject> rightMissile;
  engine::Ref<engine::GameObject> topBar;        // hidden while a panel pauses the game
  engine::Ref<engine::GameObject> missileBundle;       // the out-of-missiles panel, hidden
  engine::Ref<engine::GameObject> missileBundleClose;  // its close button
  engine::Ref<engine::Image> hitMarker;  // tagged "HitTex"; its image starts disabled
  engine::Ref<engine::GameObject> boostButton;
  engine::Ref<engine::GameObject> gearButton;
  engine::Ref<engine::Image> gearLabel;
  engine::Ref<engine::GameObject> brakes;
  engine::Ref<engine::GameObject> cockpitButton;
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> heightText;
  engine::Ref<engine::GameObject> crosshairCamera;  // the overlay that draws the crosshair
  engine::Ref<engine::GameObject> crosshair;        // tagged "Crosshair"
  engine::Ref<engine::GameObject> crashMessage;     // shown a moment after flying into the ground
};

// Builds the HUD. The buttons are bound by the caller (they reach the jet and
// the view switch, which the HUD does not know).
FlightHud buildFlightHud(engine::Scene& scene);
// Paints the sprites the HUD shows (shared, so its build then finds them),
// say on another thread while the window opens and nothing else paints.
void paintFlightHud();

// The second campaign's fire controller on the controller object, wired to
// the HUD: the gun and missile buttons fire while held, the out-of-missiles
// panel's close resumes the game, the hit marker fades.
game::FireController1& wireFlightHudWeapons(engine::GameObject& controller, const FlightHud& hud);

}  // namespace content
