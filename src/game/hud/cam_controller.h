// Chase-camera sway: the camera (a child of the aircraft) leans with the
// steering input. CamController also backs away under strong steering while
// airborne; CamController1 sways further and keeps its distance.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace game {

class CamController : public engine::Component {
 public:
  glm::vec3 rot{0.0f};    // local Euler angles applied to the camera
  glm::vec3 input{0.0f};  // this frame's steering
  float temp = 0.0f;      // rest distance: local z when first enabled

 protected:
  void start() override;
  void update() override;
};

class CamController1 : public engine::Component {
 public:
  glm::vec3 rot{0.0f};
  glm::vec3 input{0.0f};

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
