/*
 * Polls the keys each frame and passes them to the throttle slider and to the brakeLanding on the
 * same object, either of which may be absent.
 */
#include "game/hud/flight_keys.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/aircraft/brake_landing.h"

namespace game {

void FlightKeys::update() {
  const engine::InputState& in = engine().input();
  const float dt = time().deltaTime;
  if (throttle) {
    // Holding both keys cancels out. At the default rate the full range takes 2 seconds.
    const float dir = (in.key(engine::Key::E) ? 1.0f : 0.0f) - (in.key(engine::Key::Q) ? 1.0f : 0.0f);
    if (dir != 0.0f) throttle->setNormalizedValue(throttle->normalizedValue() + dir * throttleRate * dt);
  }
  brakeLanding* handlers = gameObject().getComponent<brakeLanding>();
  if (!handlers) return;
  if (in.keyDown(engine::Key::B)) handlers->StartBrake();
  if (in.keyUp(engine::Key::B)) handlers->StopBrake();
  if (in.keyDown(engine::Key::L)) handlers->LandingMechanism();
}

}  // namespace game
