// Simple camera and marker followers. They carry no game rules: each keeps its
// object placed relative to a target, or sways it gently on its own.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// Rigidly on the target's forward axis, `distance` away on one side and at a
// fixed offset, looking at the target. SmoothFollowBB and SmoothFollowBB1
// differ only in the side and the offset.
class ForwardAxisFollower : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  int distance = 0;

 protected:
  // side: -1 behind the target, +1 ahead of it.
  ForwardAxisFollower(float side, const glm::vec3& offset) : side_(side), offset_(offset) {}
  void lateUpdate() override;

 private:
  float side_;
  glm::vec3 offset_;
};

// Behind the target. Without a target set, falls back to the object named "CamHelper".
class SmoothFollowBB : public ForwardAxisFollower {
 public:
  SmoothFollowBB() : ForwardAxisFollower(-1.0f, {0, 0, 0}) {}

 protected:
  void start() override;
};

// Ahead of the target and 7 units below, facing back at it.
class SmoothFollowBB1 : public ForwardAxisFollower {
 public:
  SmoothFollowBB1() : ForwardAxisFollower(1.0f, {0, -7, 0}) {}
};

// Sits on the target each frame, optionally facing where it faces.
class FollowTransform : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetTransform;
  bool faceForward = false;
  engine::Transform* thisTransform = nullptr;

 protected:
  void start() override;
  void update() override;
};

// Glides over the ground plane (x and z) towards the target; height kept.
class SmoothFollow2D1 : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float smoothTime = 0.3f;
  engine::Transform* thisTransform = nullptr;
  glm::vec2 velocity{0.0f};  // x: damping velocity along x, y: along z

 protected:
  void start() override;
  void update() override;
};

// A slow side-to-side sweep about the object's own up axis from a random start.
class aim_movement : public engine::Component {
 public:
  float rot = 0.0f;
  float i = 0.0f;
  float speed = 0.0f;

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
