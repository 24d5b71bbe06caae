/*
 * Passes the player's mouse and keys to the flight physics and its weapon selector, and adds the
 * aircraft's cockpit camera to the scene's view list. PlayerController looks up its flight
 * component once and polls input every frame while Active. PlayerManager gathers its sibling
 * components in awake so that start can use them.
 */
#include "game/aircraft/player_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/input/input_state.h"
#include "kit/flight_physics.h"
#include "kit/target_markers.h"
#include "kit/view_cameras.h"
#include "kit/weapon_selector.h"

namespace game {

using engine::Key;

void PlayerController::start() { flight = gameObject().getComponent<kit::FlightPhysics>(); }

void PlayerController::update() {
  kit::FlightPhysics* f = flight.get();
  if (!f || !Active) return;
  const engine::InputState& in = input();
  engine().platform().lockCursor(true);
  f->axisControl(in.axis("Mouse X"), in.axis("Mouse Y"));
  if (in.key(Key::A)) f->turnControl(-1.0f);
  if (in.key(Key::D)) f->turnControl(1.0f);
  if (in.key(Key::W)) f->speedUp();
  kit::WeaponSelector* weapons = f->weaponSelector();
  // Steering has already been applied, so an aircraft without a selector still flies.
  if (!weapons) return;
  // Fire1 is read as held, so a launch is requested every frame it stays down, whereas R switches
  // once per press.
  if (in.button("Fire1")) weapons->launchCurrent();
  if (in.keyDown(Key::R)) weapons->switchToNext();
}

void PlayerManager::awake() {
  Indicate = gameObject().getComponent<kit::TargetMarkers>();
  PlayerControl = gameObject().getComponent<PlayerController>();
}

// When first enabled: the cockpit view joins the views the player cycles.
void PlayerManager::start() {
  // Each link may be absent: without markers, a cockpit camera or a ViewCameras in the scene, no
  // view is added.
  const kit::TargetMarkers* markers = Indicate.get();
  engine::GameObject* cockpit = markers ? markers->cockpitCamera.get() : nullptr;
  if (!cockpit) return;
  if (auto* views = scene().findComponent<kit::ViewCameras>()) views->addCamera(*cockpit);
}

}  // namespace game
