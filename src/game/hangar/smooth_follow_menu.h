// A damped chase camera for the menus' backdrop: it follows its target from
// behind and above, turning towards the way the target travels.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class SmoothFollowMenu : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 10.0f;
  float height = 5.0f;
  float targetHeightRatio = 0.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  bool followVelocity = true;
  float velocityDamping = 5.0f;
  glm::vec3 lastPos{0.0f};
  glm::vec3 currentVelocity{0.0f};
  float wantedRotationAngle = 0.0f;
  bool reset = true;

 protected:
  void lateUpdate() override;
};

}  // namespace game
