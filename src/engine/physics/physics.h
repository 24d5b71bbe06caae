// Rigid-body physics on Bullet. Steps at the engine's fixed rate on game time
// (so it stands still while the time scale is 0), keeps bodies and transforms
// in step, reports contacts through Component::onCollision and answers ray and
// sphere-sweep queries.
//
// Per step: transforms moved by code win (a body whose object was moved is
// teleported there, keeping its velocity; kinematic bodies follow their
// objects), the world is simulated, dynamic bodies write their pose back, and
// colliders that began touching are reported to both objects, after the step
// (one report per pair of bodies, with the points of the colliders that began).
// Static and kinematic bodies never touch each other (nor report); a dynamic
// body touches everything. In a report, Collision::relativeVelocity is the
// other body's velocity minus this one's as they met, and each ContactPoint's
// normal points out of the other object toward this one. Objects moving
// themselves by code without a dynamic body (kit projectiles) should
// sweepSphere() from their last to their next position each step, many of
// them together through sweepSpheres().
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // empty for static colliders
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};    // unit length, pointing out of the hit surface
  float distance = 0.0f;     // from the origin (ray) or from the start (sweep)
};

// One sweep of a batch: colliders on any object in `ignore` (or below it) are skipped.
struct SphereSweep {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  float radius = 0.0f;  // 0: a ray from `from` to `to`
  std::span<const GameObject* const> ignore;
};

class Physics : public Subsystem {
 public:
  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray. Colliders on `ignore` (or below it) are skipped.
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kInfinity, const GameObject* ignore = nullptr);
  // Every collider along the ray (its nearest point), nearest first.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kInfinity, const GameObject* ignore = nullptr);
  // The first collider a sphere of the radius touches moving from `from` to `to`;
  // point is where it touches, distance how far the sphere's centre travelled.
  std::optional<RaycastHit> sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                        const GameObject* ignore = nullptr);
  // Many sweeps against the world as it stands, brought up to date once (a
  // swarm of projectiles in one step): out[i] answers sweeps[i].
  void sweepSpheres(std::span<const SphereSweep> sweeps, std::vector<std::optional<RaycastHit>>& out);

  // Bodies in the simulation (static groups included), after bringing it up to date.
  int bodyCount();

  // Subsystem hooks.
  void fixedStep(Engine& engine, float dt) override;
  void sceneUnloading(Engine& engine, Scene& scene) override;

  // Called by colliders and rigidbodies when they are enabled or disabled.
  void track(Collider& collider);
  void track(Rigidbody& body);
  void markDirty() { structureDirty_ = true; }

  // The Bullet side, defined in physics_world.h.
  struct World;
  struct Body;

 private:

  void attach(Engine& engine);
  // Brings Bullet in line with the scene: bodies for new or gone components,
  // then poses. The full pass (before a step) also looks for changed shapes,
  // settings and components that went away unannounced; queries skip that.
  void sync(bool full);
  void rebuildStructure();
  void rebuildShape(Body& body);
  void applySettings(Body& body, bool readd);
  void syncPose(Body& body);
  void integrateForces(float dt);
  void writeBack();
  void collectAndDeliverContacts();
  void removeBody(Body& body);
  // Queries on the world as last synced.
  std::optional<RaycastHit> nearestOnRay(const glm::vec3& origin, const glm::vec3& unitDir, float length,
                                         std::span<const GameObject* const> ignore);
  std::optional<RaycastHit> sweepOne(const SphereSweep& sweep);

  std::unique_ptr<World> world_;
  Engine* engine_ = nullptr;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool scanned_ = false;
  bool structureDirty_ = false;
  std::uint64_t nextBodyId_ = 1;
};

}  // namespace engine
