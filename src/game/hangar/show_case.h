// The hangar's showcase view: ShowCase hides the paging and Play buttons and
// hands the main camera to camRot, which orbits the shown aircraft (drag to
// turn and tilt, pinch or mouse wheel to zoom, a slow orbit of its own).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class ShowCase : public engine::Component {
 public:
  bool sc = false;
  engine::Ref<engine::GameObject> Nextb;
  engine::Ref<engine::GameObject> Previousb;
  engine::Ref<engine::GameObject> Play;

  void changeView() { sc = !sc; }

 protected:
  void update() override;
};

class camRot : public engine::Component {
 public:
  static constexpr float kTiltOffset = 19.74528f;  // degrees added to the stored pitch
  static constexpr float kIdleTurn = 0.25f;        // degrees a frame

  engine::Ref<engine::GameObject> target;
  float distanceMin = 10.0f;
  float distanceMax = 15.0f;
  float distanceInitial = 12.5f;
  float scrollSpeed = 1.0f;
  int yMinLimit = -40;
  int yMaxLimit = 80;
  float x = 0.0f;
  float y = 0.0f;
  float distanceCurrent = 12.5f;
  glm::vec2 startPos{0.0f};
  bool right = false;
  engine::Rect TouchArea;
  glm::mat4 calibrationMatrix{1.0f};

  void calibrateAccelerometer();
  glm::vec3 getAccelerometer(const glm::vec3& v) const;
  static float ClampAngle(float angle, float min, float max);

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;
};

}  // namespace game
