/*
 * Each late update turns the target's movement since the last frame into a smoothed ground
 * velocity, takes a heading from it, and eases the camera's yaw and height towards their goals.
 * The camera is then set a fixed flat distance behind that yaw and aimed above the target's
 * centre. lastPos, currentVelocity and wantedRotationAngle carry over from frame to frame.
 */
#include "game/hangar/smooth_follow_menu.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

// Where the camera aims: the body's centre of mass when the target has one.
glm::vec3 centreOf(const engine::GameObject& target) {
  const engine::Transform& t = target.transform();
  const auto* body = target.getComponent<engine::Rigidbody>();
  if (!body) return t.position();
  const glm::vec3 scale = t.localScale();
  const auto safe = [](float s) { return std::abs(s) > 1e-6f ? s : 1.0f; };
  const glm::vec3 local = body->centerOfMass / glm::vec3(safe(scale.x), safe(scale.y), safe(scale.z));
  return t.transformPoint(local);
}

}  // namespace

void SmoothFollowMenu::lateUpdate() {
  const engine::GameObject* followed = target.get();
  if (!followed) return;
  const engine::Transform& t = followed->transform();
  const float dt = time().deltaTime;
  // Seeding lastPos with the present position makes the first measured speed zero; otherwise the
  // distance from the origin would count as one frame's travel.
  if (reset) {
    lastPos = t.position();
    wantedRotationAngle = t.eulerAngles().y;
    currentVelocity = t.forward() * 2.0f;
    reset = false;
  }
  const float step = dt > 0.0f ? dt : 1.0f;
  const glm::vec3 pos = t.position();
  const glm::vec3 measured((pos.x - lastPos.x) / step, 0.0f, (pos.z - lastPos.z) / step);
  // At 1 unit a second or less the old heading stands, so jitter in a resting target cannot swing
  // the camera. A velocity along +x gives 90 degrees.
  if (glm::length(measured) > 1.0f) {
    currentVelocity = engine::lerp(currentVelocity, measured, velocityDamping * dt);
    wantedRotationAngle = glm::degrees(std::atan2(currentVelocity.x, currentVelocity.z));
  }
  lastPos = pos;
  if (!followVelocity) wantedRotationAngle = t.eulerAngles().y;

  engine::Transform& cam = transform();
  const float heading = engine::lerpAngle(cam.eulerAngles().y, wantedRotationAngle, rotationDamping * dt);
  const float camHeight = engine::lerp(cam.position().y, pos.y + height, heightDamping * dt);
  glm::vec3 place = pos - (engine::quatFromEuler({0.0f, heading, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f)) * distance;
  place.y = camHeight;
  cam.setPosition(place);
  cam.lookAt(centreOf(*followed) + glm::vec3(0.0f, 1.0f, 0.0f) * height * targetHeightRatio);
}

}  // namespace game
