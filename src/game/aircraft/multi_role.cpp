/*
 * Adds up touch movement in Mag and logs a direction once the sum passes 30 pixels and the finger
 * is still moving that way. Beginning, lifting, cancelling or resting a touch sets the sum back to
 * zero.
 */
#include "game/aircraft/multi_role.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void MultiRole::start() {
  touches_.registerMethods(*this, &MultiRole::Begin4, &MultiRole::Ended4, &MultiRole::Cancelled4, &MultiRole::Moved4,
                           &MultiRole::Stationary4);
}

void MultiRole::onDestroy() { touches_.removeAll(engine()); }

void MultiRole::Begin4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Ended4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Cancelled4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Stationary4(int, glm::vec2) { Mag = glm::vec4(0.0f); }

void MultiRole::Moved4(int, glm::vec2 pos) {
  if (!engine().input().button("Fire1")) return;
  Current = glm::vec4(pos, 0.0f, 0.0f);
  // Mag does not yet include this move: after two moves of 20 pixels to the right it holds 40, so
  // "right" is logged on the third.
  if (pos.x > Previous.x && Mag.x > 30.0f) engine::log::debug("right");
  if (pos.x < Previous.x && Mag.x < -30.0f) engine::log::debug("left");
  Mag += Current - Previous;
  Previous = Current;
}

}  // namespace game
