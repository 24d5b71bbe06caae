#include "game/missions/turretfire.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kit/projectile_launcher.h"

namespace game {
namespace {

constexpr float kTurnRate = 5.0f;       // of the way per second
constexpr float kInFront = 0.9f;        // cosine of the aim cone's half angle
constexpr float kPastTarget = 50.0f;    // the short sight ray reaches this far beyond the target

// The nearest hit on the unlimited ray toward a target `distance` away. The
// ray's cost grows with its length over the terrain and the hit nearly always
// lies within reach of the target (the target itself or something in front of
// it), so a short ray goes first: the nearest hit on it is the nearest on the
// whole ray.
std::optional<engine::RaycastHit> sight(engine::Physics& physics, const glm::vec3& from, const glm::vec3& direction,
                                        float distance, const engine::GameObject& self) {
  if (auto hit = physics.raycast(from, direction, distance + kPastTarget, &self)) return hit;
  return physics.raycast(from, direction, engine::Physics::kInfinity, &self);
}

}  // namespace

void Turretfire::start() {
  engine::GameObject* player = scene().findWithTag("Player");
  target = player;
  t = static_cast<float>(time().time);
  if (!weapon) engine::log::warn("Turretfire on '", gameObject().name(), "': no weapon, it only turns");
}

void Turretfire::fixedUpdate() {
  engine::GameObject* player = target.get();
  if (!player) return;
  look(time().deltaTime);

  const glm::vec3 from = transform().position();
  const glm::vec3 offset = player->transform().position() - from;
  const float d = glm::length(offset);
  if (auto* physics = engine().subsystem<engine::Physics>(); physics && d > 0.0f)
    if (auto hit = sight(*physics, from, offset / d, d, gameObject()); hit && hit->collider) fire = hit->collider->effectiveTag() == "Player";

  if (!(d < static_cast<float>(Range)) || !fire || !(glm::dot(offset / d, transform().forward()) > kInFront)) return;
  const float now = static_cast<float>(time().time);
  if (now < t + delay || !weapon) return;
  weapon->shoot();
  t = now;
}

void Turretfire::look(float dt) {
  const glm::vec3 toward = target->transform().position() - transform().position();
  if (glm::length(toward) < 1e-6f) return;
  transform().setRotation(glm::slerp(transform().rotation(), engine::lookRotation(toward), engine::clamp01(dt * kTurnRate)));
}

}  // namespace game
