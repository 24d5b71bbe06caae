/*
 * Turns the polled button state into single fireStart and fireStop calls, made only when it
 * changes.
 */
#include "game/hud/fire_keys.h"

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "game/aircraft/fire_controller.h"
#include "kit/projectile_launcher.h"

namespace game {

void FireKeys::update() {
  const bool held = engine().input().button("Fire1");
  if (held == held_) return;
  // Stored before the controller check, so a press without a controller is not delivered later.
  held_ = held;
  FireController* fire = controller.get();
  if (!fire) return;
  if (held)
    fire->fireStart();
  else
    fire->fireStop();
}

}  // namespace game
