// The pilot's raw steering of this frame, shared by the flight model and the
// chase camera: on Android the calibrated device tilt (x, y, z); elsewhere the
// "Horizontal" and "Vertical" axes with z = 0. Callers apply their own factors.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace game {

glm::vec3 steeringInput(engine::Engine& engine);

}  // namespace game
