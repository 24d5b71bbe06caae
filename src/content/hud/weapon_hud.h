// The first campaign's HUD, on one canvas ("Weapon HUD"):
//   - the top bar ("Top bar"): the range's name and the cockpit-view button;
//   - the weapon panel (right): the gun and missile icons, each with its
//     ammunition in percent, and the left and right missile lamps under them,
//     which blink (animator bool "blink") once the missiles run low;
//   - one fire button (bottom right) and the gun/missile switch beside it;
//   - the out-of-missiles panel ("Missile bundle", inactive) with its close button;
// and a crosshair overlay ("Crosshair camera" holding the "Crosshair") with
// the hit / miss marker tagged "HitTex" over it.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace game {
class FireController;
}

namespace content {

struct WeaponHud {
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::GameObject> cockpitButton;
  engine::Ref<engine::GameObject> gunIcon;
  engine::Ref<engine::GameObject> missileIcon;
  engine::Ref<engine::Text> gunCounter;
  engine::Ref<engine::Text> missileCounter;
  engine::Ref<engine::GameObject> leftMissile;  // lamps with the "blink" animator
  engine::Ref<engine::GameObject> rightMissile;
  engine::Ref<engine::GameObject> fireButton;  // the button; its graphic grows while pressed
  engine::Ref<engine::GameObject> weaponSwitch;
  engine::Ref<engine::GameObject> missileBundle;  // inactive until the missiles run out
  engine::Ref<engine::GameObject> missileBundleClose;
  engine::Ref<engine::GameObject> crosshairCamera;
  engine::Ref<engine::GameObject> crosshair;  // tagged "Crosshair"
  engine::Ref<engine::GameObject> hitMarker;  // tagged "HitTex"; its image starts disabled
};

// Builds the HUD; the caller binds the buttons (they reach the fire
// controller and the view switch, which the HUD does not know).
WeaponHud buildWeaponHud(engine::Scene& scene);

// The first campaign's fire controller on the controller object, wired to the
// HUD: the trigger (FireKeys: "Fire1" holds it), the weapon switch, the
// out-of-missiles panel's close and the hit marker. `topBar` is the HUD's own
// strip; a mission gives it the group it hides.
game::FireController& wireWeaponHud(engine::GameObject& controller, const WeaponHud& hud);

}  // namespace content
