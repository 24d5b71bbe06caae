/*
 * Stores the velocities that code asks for and tells the physics subsystem when a body comes or
 * goes. A setter refuses non-finite input and keeps the old value; otherwise it stores the new one
 * and raises a flag that Physics, as a friend, can read. Enabling registers the body, while
 * disabling only marks physics dirty.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {
// A non-finite value would poison the whole simulation; refuse it with one line.
bool acceptable(const Rigidbody& rb, const glm::vec3& v, const char* what) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  log::warn("Rigidbody on '", rb.gameObject().name(), "': ignoring ", what, " that is not finite");
  return false;
}
}  // namespace

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (!acceptable(*this, v, "a velocity")) return;
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  if (!acceptable(*this, w, "an angular velocity")) return;
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

void Rigidbody::onEnable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->track(*this);
}

// Without a Physics subsystem, both hooks do nothing.
void Rigidbody::onDisable() {
  if (Physics* physics = engine().subsystem<Physics>()) physics->markDirty();
}

}  // namespace engine
