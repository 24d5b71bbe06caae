// Two-finger pinch zoom of a camera's field of view, one whole step per
// qualifying frame, kept within 40..90 degrees.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class CameraZoomPinch : public engine::Component {
 public:
  int zoomspeed = 4;  // degrees per qualifying frame
  engine::Ref<engine::Camera> selectedCamera;
  float MINSCALE = 2.0f;             // settable, unused
  float MAXSCALE = 5.0f;             // settable, unused
  float varianceInDistances = 5.0f;  // settable, unused
  float minPinchSpeed = 5.0f;        // pixels per second each finger must exceed
  float touchDelta = 0.0f;
  glm::vec2 prevDist{0.0f};
  glm::vec2 curDist{0.0f};
  float speedTouch0 = 0.0f;
  float speedTouch1 = 0.0f;

 protected:
  void update() override;
};

}  // namespace game
