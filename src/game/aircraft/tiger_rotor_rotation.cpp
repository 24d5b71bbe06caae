/*
 * Scales the turn by the frame time, so the spin rate does not depend on the frame rate.
 */
#include "game/aircraft/tiger_rotor_rotation.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void TigerRotorRotation::update() {
  const glm::vec3 axis = z ? glm::vec3(0, 0, 1) : x ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  transform().rotate(axis, time().deltaTime * static_cast<float>(speed));
}

}  // namespace game
