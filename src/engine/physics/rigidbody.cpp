#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (!finite(v)) {
    log::warn("Rigidbody on '", gameObject().name(), "': ignoring a velocity that is not finite");
    return;
  }
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (!finite(w)) {
    log::warn("Rigidbody on '", gameObject().name(), "': ignoring an angular velocity that is not finite");
    return;
  }
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (!finite(force)) {
    log::warn("Rigidbody on '", gameObject().name(), "': ignoring a force that is not finite");
    return;
  }
  const float invMass = mass > 0.0f ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force: pendingAcceleration_ += force * invMass; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: pendingVelocityChange_ += force * invMass; break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

void Rigidbody::onEnable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->track(*this);
}

void Rigidbody::onDisable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->markDirty();
}

}  // namespace engine
