// Touch-drag pan of the main camera: the camera moves with a speed
// proportional to the drag held so far (right drag toward -x, downward drag
// toward +z), stays inside its local bounds and glides to a stop after the
// finger lifts. TM1 and TM differ only in the pan factor.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/common/touch_registrations.h"

namespace game {

class TouchPan : public engine::Component {
 public:
  glm::vec2 Previous{0.0f};
  glm::vec2 Current{0.0f};
  glm::vec2 Mag{0.0f};
  bool FingerUp = false;  // set at the first lift, never cleared
  float minX = 0.0f, maxX = 0.0f;  // bounds of the camera's local x
  float minY = 0.0f, maxY = 0.0f;  // bounds of the camera's local z

  void Begin1(int fingerId, glm::vec2 pos);
  void Moved1(int fingerId, glm::vec2 pos);
  void Ended1(int fingerId, glm::vec2 pos);
  void Cancelled1(int, glm::vec2) {}
  void Stationary1(int, glm::vec2) {}

 protected:
  explicit TouchPan(float panFactor) : panFactor_(panFactor) {}
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  float panFactor_;
  TouchRegistrations touches_;
};

class TM1 : public TouchPan {
 public:
  TM1() : TouchPan(0.035f) {}
};

class TM : public TouchPan {
 public:
  TM() : TouchPan(0.15f) {}
};

}  // namespace game
