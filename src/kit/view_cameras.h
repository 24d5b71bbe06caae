// The views a player cycles through: ViewCameras keeps a set of cameras and
// has one of them on at a time; "C" (or next()) moves on to the next one, and
// when the camera on is destroyed with its aircraft, the next that is left
// takes over. FollowCamera is a chase view that trails an aircraft from its
// own object, so it outlives the aircraft: then it backs off and up to watch
// where the aircraft was last.
#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input_state.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace kit {

class ViewCameras : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Camera>> cameras;
  int current = 0;
  engine::Key switchKey = engine::Key::C;

  // The object's camera joins the set (once; an object without a camera is
  // logged and left out).
  void addCamera(engine::GameObject& object);
  // Turns the current camera off and the next one left on.
  void next();
  engine::Camera* currentCamera() const;

 protected:
  void start() override;
  void update() override;

 private:
  void show();
};

// Trails its target from behind: `offset` is in the target's own space, the
// camera eases after it and looks `lookAhead` units in front of it, leaning
// with the target's wings. Runs after the frame's moves (lateUpdate); put it
// on an object made after its target's flight so it sees the new pose.
class FollowCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  glm::vec3 offset{0.0f, 4.5f, -20.0f};
  float lookAhead = 30.0f;
  float stiffness = 6.0f;      // 1/s: how fast it closes on its place
  float turnStiffness = 8.0f;  // 1/s: how fast it turns to look
  float watchDistance = 90.0f; // how far it backs off once the target is gone

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  void follow(float dt, bool snap);
  glm::vec3 lookPoint_{0.0f};
  glm::vec3 lastSeen_{0.0f};
  bool following_ = false;
  std::optional<glm::vec3> watchFrom_;
};

}  // namespace kit
