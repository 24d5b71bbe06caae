/*
 * Places or turns each component's object once per frame. The axis follower and FollowTransform
 * snap to the target, SmoothFollow2D1 approaches it using velocity kept between frames, and
 * aim_movement needs no target. Without a target, the followers leave their object where it is.
 */
#include "game/hud/followers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace game {
namespace {

// Falls back to world +z when the axis has almost no length, since dividing by it would yield
// unusable positions.
glm::vec3 safeForward(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  const float len = glm::length(f);
  return len > 1e-6f ? f / len : glm::vec3(0, 0, 1);
}

}  // namespace

void ForwardAxisFollower::lateUpdate() {
  if (!target) return;
  const engine::Transform& t = target->transform();
  // The offset is added in world axes and does not turn with the target. The position has to be
  // set before lookAt, which aims from it.
  transform().setPosition(t.position() + safeForward(t) * (side_ * static_cast<float>(distance)) + offset_);
  transform().lookAt(t.position());
}

void SmoothFollowBB::start() {
  if (!target) target = scene().find("CamHelper");
}

void FollowTransform::start() { thisTransform = &transform(); }

void FollowTransform::update() {
  if (!targetTransform || !thisTransform) return;
  const engine::Transform& t = targetTransform->transform();
  thisTransform->setPosition(t.position());
  if (faceForward) thisTransform->setForward(t.forward());
}

void SmoothFollow2D1::start() { thisTransform = &transform(); }

void SmoothFollow2D1::update() {
  if (!target || !thisTransform) return;
  const float dt = time().deltaTime;
  const glm::vec3 goal = target->transform().position();
  glm::vec3 p = thisTransform->position();
  p.x = engine::smoothDamp(p.x, goal.x, velocity.x, smoothTime, dt);
  // Settles 0.37 beyond the target's z.
  p.z = engine::smoothDamp(p.z, goal.z + 0.37f, velocity.y, smoothTime, dt);
  thisTransform->setPosition(p);
}

void aim_movement::start() {
  engine::Random& r = engine().random();
  rot = r.range(-270.0f, 270.0f);
  i = r.range(0.0f, 360.0f);
  speed = r.range(0.6f, 1.0f);
  transform().rotate(glm::vec3(0, 1, 0), rot, engine::Space::Self);
}

void aim_movement::update() {
  // Per frame on purpose: the sweep is a fixed step, not scaled by dt.
  i += speed * 7.0f;
  // The sine takes i / 180 as radians: at speed 1, i grows by 7 a frame, so one full sweep takes
  // about 162 frames.
  transform().rotate(glm::vec3(0, 1, 0), std::sin(i / 180.0f) * 3.0f, engine::Space::Self);
}

}  // namespace game
