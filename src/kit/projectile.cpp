/*
 * Flies a scene's projectiles together in one batch per physics step. Each enabled projectile
 * registers with the scene's ProjectileFlight, whose fixedUpdate ages, steers and accelerates
 * them, sweeps a sphere along each one's path, then settles trails, hits and positions one by one.
 * Within a step moving_, starts_, sweeps_ and hits_ run in parallel, so one index means the same
 * projectile in all four. What a hit decides is kept on the projectile: spent_ ends its flight,
 * and passedThrough_ feeds the ignore list of later steps.
 */
#include "kit/projectile.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "kit/damageable.h"
#include "kit/projectile_looks.h"

namespace kit {

// forward must have unit length, because its dot product with the direction to the object is
// compared with a cosine: a half angle of 30 degrees asks for at least 0.866. The search distance
// starts at range and shrinks to each match, so the nearest wins. An object right at the origin
// has no direction and is skipped.
engine::GameObject* findTargetInCone(engine::Scene& scene, const std::string& tag, const glm::vec3& origin,
                                     const glm::vec3& forward, float halfAngleDegrees, float range) {
  const float minCos = std::cos(engine::clamp(halfAngleDegrees, 0.0f, 180.0f) * engine::kDeg2Rad);
  engine::GameObject* best = nullptr;
  float bestDistance = range;
  for (engine::GameObject* o : scene.findAllWithTag(tag)) {
    if (o->destroyPending()) continue;
    const glm::vec3 to = o->transform().position() - origin;
    const float d = glm::length(to);
    if (!(d > 1e-4f) || d > bestDistance) continue;
    if (glm::dot(to / d, forward) < minCos) continue;
    best = o;
    bestDistance = d;
  }
  return best;
}

bool Projectile::guided() const {
  return settings.kind == ProjectileKind::Seeking && gameObject().compareTag(settings.tag);
}

bool Projectile::locked() const {
  const engine::GameObject* t = target.get();
  return guided() && t && !t->destroyPending() && t->compareTag(settings.targetTag);
}

void Projectile::onEnable() {
  ProjectileFlight& flight = ProjectileFlight::of(scene());
  flight.add(*this);
  flight_ = &flight;
}

void Projectile::onDisable() {
  if (ProjectileFlight* flight = flight_.get()) flight->remove(*this);
  flight_.reset();
  // If the flight is already gone, remove never ran; the index must still be cleared, or add would
  // refuse this projectile when it is enabled again.
  flightIndex_ = -1;
}

// Turns the velocity without changing its length; only accelerate alters the speed of a guided
// missile.
void Projectile::steer(float dt) {
  if (!target) return;
  if (!locked()) {
    target.reset();  // gone, re-tagged, or this missile was decoyed: the lock is lost for good
    return;
  }
  const glm::vec3 to = target->transform().position() - transform().position();
  const float speed = glm::length(velocity);
  const float distance = glm::length(to);
  if (!(distance > 1e-4f) || !(speed > 1e-4f)) return;
  const glm::vec3 heading = velocity / speed;
  const glm::vec3 wanted = to / distance;
  const float angle = std::acos(engine::clamp(glm::dot(heading, wanted), -1.0f, 1.0f));
  // The largest turn for this step: 90 degrees a second over 0.02 s gives 1.8 degrees. A target
  // within that angle is faced exactly, so the nose does not swing past it.
  const float maxTurn = std::max(settings.turnRateDegrees, 0.0f) * engine::kDeg2Rad * dt;
  glm::vec3 next = wanted;
  if (angle > maxTurn) {
    glm::vec3 axis = glm::cross(heading, wanted);
    if (glm::length(axis) < 1e-6f)  // straight behind: any side will do
      axis = std::abs(heading.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The fallback axis matters here, since normalizing a cross product of almost zero length
    // would not give a usable axis. It switches from y to x when the heading is near vertical,
    // where turning about y would hardly move it.
    next = glm::angleAxis(maxTurn, glm::normalize(axis)) * heading;
  }
  velocity = next * speed;
}

void Projectile::accelerate(float dt) {
  switch (settings.kind) {
    case ProjectileKind::Gun:
      return;
    case ProjectileKind::Bomb:
      velocity.y -= settings.gravity * dt;
      return;
    case ProjectileKind::Rocket:
    case ProjectileKind::Seeking:
      break;
  }
  const float speed = glm::length(velocity);
  if (settings.acceleration == 0.0f || !(speed > 1e-4f)) return;
  // A rocket already above the cap keeps its speed: the motor stops pushing but does not brake it
  // down to maxSpeed.
  if (settings.maxSpeed > 0.0f && speed >= settings.maxSpeed && settings.acceleration > 0.0f) return;
  // Negative acceleration slows it to a stop at most and never reverses it. The cap applies only
  // to a motor that speeds it up.
  float next = std::max(speed + settings.acceleration * dt, 0.0f);
  if (settings.maxSpeed > 0.0f && settings.acceleration > 0.0f) next = std::min(next, settings.maxSpeed);
  velocity *= next / speed;
}

void Projectile::hit(engine::Collider& collider, const glm::vec3& point, const glm::vec3& normal) {
  engine::GameObject& self = gameObject();
  if (auto* d = collider.gameObject().getComponentInParent<Damageable>())
    d->applyDamage(settings.damage, attacker.get());

  // As a physics contact reports it: the other side is the body's object (the
  // rigidbody's, or the collider's own when it is static).
  engine::Rigidbody* body = collider.gameObject().getComponentInParent<engine::Rigidbody>();
  engine::GameObject& other = body ? body->gameObject() : collider.gameObject();
  engine::ContactPoint cp;
  cp.point = point;
  cp.normal = normal;
  cp.otherCollider = &collider;
  cp.thisTag = self.tag();
  cp.otherTag = collider.effectiveTag();
  // The relative velocity counts only the projectile's own motion, not that of the body it struck.
  engine::Collision mine{&other, other.tag(), -velocity, {cp}};
  // mine already holds its own copy of the contact, so cp can be turned round for the other side.
  cp.normal = -normal;
  std::swap(cp.thisCollider, cp.otherCollider);
  std::swap(cp.thisTag, cp.otherTag);
  engine::Collision theirs{&self, self.tag(), velocity, {cp}};

  // Handles to the receivers first: a handler may add or destroy components.
  std::vector<engine::Ref<engine::Component>> own, hitOnes;
  for (const auto& c : self.components()) own.emplace_back(c.get());
  for (const auto& c : other.components()) hitOnes.emplace_back(c.get());
  for (auto& c : own)
    if (engine::Component* p = c.get(); p && p->isActiveAndEnabled()) engine::Dispatch::collision(*p, mine);
  for (auto& c : hitOnes)
    if (engine::Component* p = c.get(); p && p->isActiveAndEnabled()) engine::Dispatch::collision(*p, theirs);

  // Checked after the handlers, because one of them may have destroyed the projectile, even with
  // destroyOnImpact off.
  if (self.destroyPending()) {
    spent_ = true;  // a behaviour of its own finished it
  } else if (settings.destroyOnImpact) {
    spent_ = true;
    scene().destroy(self);
  } else {
    passedThrough_.emplace_back(&other);
  }
}

ProjectileFlight& ProjectileFlight::of(engine::Scene& scene) {
  // Asked at every shot: the last one found is kept (a handle, so a new scene
  // or a destroyed holder is noticed) before the scene is searched.
  static engine::Ref<ProjectileFlight> last;
  auto usable = [&](ProjectileFlight* f) { return f && &f->scene() == &scene && !f->gameObject().destroyPending(); };
  if (ProjectileFlight* f = last.get(); usable(f)) return *f;
  for (ProjectileFlight* f : scene.findComponents<ProjectileFlight>(true))
    if (usable(f)) {
      last = f;
      return *f;
    }
  ProjectileFlight& made = scene.createObject("Projectiles").addComponent<ProjectileFlight>();
  last = &made;
  return made;
}

void ProjectileFlight::add(Projectile& p) {
  if (p.flightIndex_ >= 0) return;
  p.flightIndex_ = static_cast<int>(live_.size());
  live_.push_back(&p);
}

// Fills the gap with the last entry, so removal costs the same at any length but does not keep the
// order: taking A out of A, B, C leaves C, B. When p is itself the last entry, the line that
// renumbers the moved one writes to p, so its index must be set to -1 afterwards.
void ProjectileFlight::remove(Projectile& p) {
  const int i = p.flightIndex_;
  if (i < 0 || i >= count() || live_[static_cast<std::size_t>(i)] != &p) return;
  live_[static_cast<std::size_t>(i)] = live_.back();
  live_[static_cast<std::size_t>(i)]->flightIndex_ = i;
  live_.pop_back();
  p.flightIndex_ = -1;
}

void ProjectileFlight::fixedUpdate() {
  const float dt = time().fixedDeltaTime;
  if (!(dt > 0.0f) || live_.empty()) return;

  // Move every projectile; those still flying sweep from where they were.
  moving_.clear();
  starts_.clear();
  for (Projectile* p : live_) {
    if (p->spent_ || p->gameObject().destroyPending() || !p->isActiveAndEnabled()) continue;
    p->age_ += dt;
    // Age is tested before moving, so a projectile that reaches its lifetime in this step is not
    // swept and hits nothing more.
    if (p->age_ >= p->settings.lifetime) {
      p->spent_ = true;
      scene().destroy(p->gameObject());
      continue;
    }
    // Steering and acceleration come before the sweep, so the path tested below uses this step's
    // new velocity.
    p->steer(dt);
    p->accelerate(dt);
    moving_.push_back(p);
    starts_.push_back(p->transform().position());
  }
  if (moving_.empty()) return;

  // What each one passes through: its shooter and whatever it already flew through.
  ignored_.clear();
  // Offsets into the flat ignored_ list: if the first projectile ignores two objects and the
  // second one, they are 0, 2, 3, and the second's span starts at 2 with length 1.
  firstIgnored_.clear();
  for (Projectile* p : moving_) {
    firstIgnored_.push_back(ignored_.size());
    if (const engine::GameObject* s = p->shooter.get()) ignored_.push_back(s);
    for (const auto& passed : p->passedThrough_)
      if (const engine::GameObject* o = passed.get()) ignored_.push_back(o);
  }
  // The closing offset gives the last projectile's span its end. The spans point into ignored_, so
  // the list must be complete before they are made; growing it later could move its storage.
  firstIgnored_.push_back(ignored_.size());
  sweeps_.clear();
  for (std::size_t i = 0; i < moving_.size(); ++i) {
    const Projectile& p = *moving_[i];
    const std::span<const engine::GameObject* const> ignore(ignored_.data() + firstIgnored_[i],
                                                            firstIgnored_[i + 1] - firstIgnored_[i]);
    sweeps_.push_back({starts_[i], starts_[i] + p.velocity * dt, std::max(p.settings.radius, 0.0f), ignore});
  }
  if (auto* physics = engine().subsystem<engine::Physics>()) {
    physics->sweepSpheres(sweeps_, hits_);
  } else {
    // Without physics each projectile gets an empty result and simply flies on.
    hits_.assign(sweeps_.size(), std::nullopt);
  }

  engine::ParticleSystem* trails = nullptr;
  for (std::size_t i = 0; i < moving_.size(); ++i) {
    Projectile& p = *moving_[i];
    engine::Transform& t = p.transform();
    // Nose along the path; rounds and rockets keep one heading, so most steps skip the turn.
    if (const float speed = glm::length(p.velocity); speed > 1e-4f) {
      const glm::vec3 heading = p.velocity / speed;
      // The limit is a turn of about 0.08 degrees. heading_ starts as a zero vector, whose dot
      // product is 0, so the first moving step sets the nose.
      if (glm::dot(heading, p.heading_) < 0.999999f) {
        t.setForward(heading);
        p.heading_ = heading;
      }
    }
    const auto& h = hits_[i];
    engine::Collider* c = h ? h->collider.get() : nullptr;
    // An earlier hit in this step may have finished this projectile or its target.
    const bool strikes = c && !c->gameObject().destroyPending() && !p.spent_ && !p.gameObject().destroyPending();
    if (p.settings.smokeTrail &&
        (p.settings.kind == ProjectileKind::Rocket || p.settings.kind == ProjectileKind::Seeking)) {
      // The trail runs from where it was fired to where this step leaves it.
      if (!trails) trails = &smokeTrails(scene());
      constexpr glm::vec3 kDrift{0.0f, 0.6f, 0.0f};
      // A new trail needs its starting point first; later steps only extend it.
      if (!p.smokeTrail_) extendSmokeTrail(*trails, p.smokeTrail_, starts_[i], kDrift);
      extendSmokeTrail(*trails, p.smokeTrail_, strikes ? h->point : sweeps_[i].to, kDrift);
    }
    if (strikes) {
      // Placed at the hit point before hit runs, so collision handlers find the projectile where
      // it struck.
      t.setPosition(h->point);
      p.hit(*c, h->point, h->normal);
      if (p.spent_) continue;
    }
    // Reached without a hit, or after one the projectile survived; in both cases it covers the
    // step's full distance.
    t.setPosition(sweeps_[i].to);
  }
}

}  // namespace kit
