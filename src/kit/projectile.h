// A fired round, rocket, seeking missile or bomb in flight. The launcher puts
// one on every copy of its projectile template and fills it in; it then
// moves the object itself each physics step and sweeps a sphere from the old
// to the new position, so even the fastest round cannot skip through a thin
// target between two steps. The shooter's own colliders are never hit.
//
// On a hit, in this order:
//   1. the damage goes to the kit::Damageable on the object hit or the
//      nearest of its parents, with the shooter's owner as attacker;
//   2. an engine::Collision reaches every component on the projectile, and
//      the mirrored one every component on the object hit, as a physics
//      contact would report it: other = the object of the body hit (its
//      rigidbody's object, or the collider's own when static), one contact
//      at the hit point naming the collider and its tag;
//   3. with destroyOnImpact the projectile is destroyed; without it (a
//      template whose own behaviour decides) it flies on, and the object it
//      passed through is not reported again.
// The projectile carries no physics collider of its own: its sweep is its
// collision. It is destroyed once its lifetime runs out, whatever happens.
// A seeking projectile steers toward its target within its turn rate; the lock
// is lost for good when the target goes or no longer carries the target tag,
// and once the projectile itself is re-tagged (decoyed by flares) it flies on
// unguided. Rockets and seeking missiles puff smoke along their path.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
}

namespace kit {

enum class ProjectileKind {
  Gun,      // fast, straight, no gravity
  Rocket,   // unguided: a motor that accelerates it, a smoke trail
  Seeking,  // a rocket that steers toward a locked target
  Bomb,     // released with the shooter's motion, falls under gravity
};

// What a launcher gives each projectile it fires (the launcher carries one
// set as its own fields: launcher.speed, launcher.damage, ...).
struct ProjectileSettings {
  ProjectileKind kind = ProjectileKind::Gun;
  float speed = 400.0f;         // units/s along the muzzle's forward at launch
  float acceleration = 0.0f;    // Rocket, Seeking: motor, units/s^2 along the nose
  float maxSpeed = 0.0f;        // Rocket, Seeking: the motor stops adding here (0: no cap)
  float gravity = 9.81f;        // Bomb: downward acceleration, units/s^2
  bool inheritVelocity = true;  // add the launcher's own motion at launch
  int damage = 10;
  float lifetime = 5.0f;        // seconds until it is destroyed unhit
  float radius = 0.2f;          // of the swept sphere
  std::string tag = "Bullet";   // the tag it carries ("Bullet" or "missile")
  bool destroyOnImpact = true;
  bool smokeTrail = true;       // Rocket, Seeking: leave a trail of smoke
  // Seeking: a target is an object tagged targetTag within seekRange and
  // inside a cone of seekConeDegrees (half angle) around the nose.
  std::string targetTag = "EnemyJet";
  float seekConeDegrees = 30.0f;
  float seekRange = 1500.0f;
  float turnRateDegrees = 90.0f;  // the most the nose turns per second
};

class ProjectileFlight;

class Projectile : public engine::Component {
 public:
  ProjectileSettings settings;
  glm::vec3 velocity{0.0f};
  // Passed to the Damageable hit (may be empty).
  engine::Ref<engine::GameObject> attacker;
  // Colliders on this object or below it are never hit.
  engine::Ref<engine::GameObject> shooter;
  // Seeking: the locked target; empty when there is none.
  engine::Ref<engine::GameObject> target;

  float age() const { return age_; }
  // Seeking and still carrying its own tag: once re-tagged (decoyed) it flies on unguided.
  bool guided() const;
  // Guided and steering toward a target that still carries the target tag.
  bool locked() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class ProjectileFlight;

  void steer(float dt);
  void accelerate(float dt);
  void hit(engine::Collider& collider, const glm::vec3& point, const glm::vec3& normal);

  float age_ = 0.0f;
  glm::vec3 heading_{0.0f};  // the direction its nose was last turned to
  bool spent_ = false;  // destroyed on impact or by age: no more moves or hits
  std::uint32_t smokeTrail_ = 0;  // its trail in the scene's smoke, once it has one
  int flightIndex_ = -1;
  engine::Ref<ProjectileFlight> flight_;
  std::vector<engine::Ref<engine::GameObject>> passedThrough_;
};

// Flies every projectile of a scene, all together at each physics step: one
// batch of sweeps for all of them, then their hits in order. It lives on the
// scene's "Projectiles" object, made when the first shot needs it, with the
// shared smoke-trail particles beside it.
class ProjectileFlight : public engine::Component {
 public:
  static ProjectileFlight& of(engine::Scene& scene);
  int count() const { return static_cast<int>(live_.size()); }

 protected:
  void fixedUpdate() override;

 private:
  friend class Projectile;
  void add(Projectile& p);
  void remove(Projectile& p);

  std::vector<Projectile*> live_;
  // Per step, kept to spare allocations.
  std::vector<Projectile*> moving_;
  std::vector<glm::vec3> starts_;
  std::vector<const engine::GameObject*> ignored_;
  std::vector<engine::SphereSweep> sweeps_;
  std::vector<std::optional<engine::RaycastHit>> hits_;
  std::vector<std::size_t> firstIgnored_;
};

// The nearest object tagged `tag` inside the cone of halfAngleDegrees around
// `forward` from `origin`, within range; null when none. Used to lock on.
engine::GameObject* findTargetInCone(engine::Scene& scene, const std::string& tag, const glm::vec3& origin,
                                     const glm::vec3& forward, float halfAngleDegrees, float range);

}  // namespace kit
