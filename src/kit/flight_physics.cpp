#include "kit/flight_physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "kit/damageable.h"
#include "kit/weapon_selector.h"

namespace kit {
namespace {

constexpr float kProbeHeight = 2000.0f;  // the ground ray starts this far above the jet
constexpr float kMaxSink = 250.0f;

float finiteOr0(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void FlightPhysics::axisControl(float roll, float pitch) {
  axis_ = {std::clamp(finiteOr0(roll), -kMaxAxis, kMaxAxis), std::clamp(finiteOr0(pitch), -kMaxAxis, kMaxAxis)};
}

void FlightPhysics::turnControl(float value) { turn_ += finiteOr0(value); }

void FlightPhysics::speedUp() { throttle_ = true; }

WeaponSelector* FlightPhysics::weaponSelector() const { return gameObject().getComponent<WeaponSelector>(); }

void FlightPhysics::lateUpdate() {
  const float dt = time().deltaTime;
  if (!crashed_ && dt > 0.0f) {
    steer(dt);
    move(dt);
    if (touchesGround()) crash();
  }
  axis_ = {0.0f, 0.0f};
  turn_ = 0.0f;
  throttle_ = false;
}

void FlightPhysics::steer(float dt) {
  engine::Transform& t = transform();
  // Positive x pitches the nose down and positive z rolls left, so both turn the other way.
  t.rotate({1, 0, 0}, -axis_.y * pitchSpeed * dt);
  t.rotate({0, 0, 1}, -axis_.x * rollSpeed * dt);
  t.rotate({0, 1, 0}, turn_ * yawSpeed * dt);

  // Both read before the wings level: the bank as it stands turns the jet.
  const float rightDown = -t.right().y, banked = bank();
  if (std::abs(axis_.x) < 1e-3f) t.rotate({0, 0, 1}, banked * engine::easeStep(levelling, dt));
  t.rotate({0, 1, 0}, rightDown * bankTurnRate * dt, engine::Space::World);
}

float FlightPhysics::bank() const {
  const engine::Transform& t = transform();
  return glm::degrees(std::atan2(-t.right().y, t.up().y));
}

void FlightPhysics::move(float dt) {
  engine::Transform& t = transform();
  const glm::vec3 forward = t.forward();
  const float target = throttle_ ? maxSpeed : cruiseSpeed;
  speed += (target - speed) * engine::easeStep(throttle_ ? throttleResponse : dragResponse, dt);
  speed = std::clamp(speed - gravity * forward.y * dt, 0.0f, std::max(maxSpeed, 0.0f) * 1.5f);

  // Lift carries the weight in full only above the stall speed with the wings level.
  const float fast = stallSpeed > 0.0f ? std::min(1.0f, (speed / stallSpeed) * (speed / stallSpeed)) : 1.0f;
  const float lift = fast * std::max(0.0f, t.up().y);
  sink_ = std::clamp(sink_ + (gravity * (1.0f - lift) - sink_ * lift * 1.5f) * dt, 0.0f, kMaxSink);

  velocity_ = forward * speed - glm::vec3(0.0f, sink_, 0.0f);
  if (!std::isfinite(velocity_.x + velocity_.y + velocity_.z)) {
    velocity_ = glm::vec3(0.0f);  // a tuning value that is not a number: hold still rather than vanish
    return;
  }
  t.setPosition(t.position() + velocity_ * dt);
}

bool FlightPhysics::touchesGround() const {
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics) return false;
  const glm::vec3 p = transform().position();
  for (const auto& hit : physics->raycastAll(p + glm::vec3(0, kProbeHeight, 0), {0, -1, 0}, kProbeHeight * 2.0f)) {
    if (!hit.collider || hit.rigidbody) continue;  // moving things (other aircraft) are not ground
    const engine::Transform& other = hit.collider->gameObject().transform();
    if (&other == &transform() || other.isChildOf(transform())) continue;
    if (hit.point.y > p.y - groundClearance) return true;
  }
  return false;
}

void FlightPhysics::crash() {
  crashed_ = true;
  velocity_ = glm::vec3(0.0f);
  speed = 0.0f;
  engine::log::info("'", gameObject().name(), "' flew into the ground");
  if (auto* damageable = gameObject().getComponentInParent<Damageable>())
    damageable->applyDamage(crashDamage, &gameObject());
}

}  // namespace kit
