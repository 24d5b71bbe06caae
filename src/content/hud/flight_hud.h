// The free-flight HUD on one canvas ("HUD"): on-screen stick (bottom left),
// throttle slider, fire, boost and gear buttons and the brake (bottom right),
// the sliding gear label, speed and height read-outs, a cockpit-view button
// and a crash message; and a separate crosshair overlay ("Crosshair camera"
// holding the "Crosshair").
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Image;
class Scene;
class Slider;
class Text;
}  // namespace engine

namespace content {

struct FlightHud {
  engine::Ref<engine::Slider> throttle;     // 0..1, bottom to top
  engine::Ref<engine::GameObject> joystick;  // carries the kit::ScreenJoystick
  engine::Ref<engine::GameObject> fireButton;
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

}  // namespace content
