// A simulated body. Colliders on its object and on its children (down to the
// next Rigidbody) form its shape; without colliders it still falls and moves,
// but touches nothing.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  // Linear and angular damping: every step v *= 1 / (1 + drag * dt).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Follows its transform (moved by code), pushes dynamic bodies, is not pushed.
  bool isKinematic = false;
  // Contacts never turn it; code still may.
  bool freezeRotation = false;
  // Swept collision for fast bodies (projectiles), so they cannot pass through thin walls.
  bool continuous = false;
  // In the object's frame (rotation only, no scale), from its origin.
  glm::vec3 centerOfMass{0.0f};

  // Velocities as of the last physics step, plus what code set since.
  glm::vec3 velocity() const { return velocity_; }
  void setVelocity(const glm::vec3& v);
  // Radians per second, world axes.
  glm::vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(const glm::vec3& w);
  glm::vec3 worldCenterOfMass() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Physics;
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  bool velocitySet_ = false;         // code wrote velocity_ since the last step
  bool angularVelocitySet_ = false;
};

}  // namespace engine
