#include "kit/projectile.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kit/damageable.h"

namespace kit {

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

void Projectile::fixedUpdate() { advance(time().fixedDeltaTime); }

void Projectile::steer(float dt) {
  if (!guided()) return;
  if (!locked()) {
    target.reset();
    return;
  }
  const glm::vec3 pos = transform().position();
  const glm::vec3 to = target->transform().position() - pos;
  const float speed = glm::length(velocity);
  if (!(glm::length(to) > 1e-4f) || !(speed > 1e-4f)) return;
  const glm::vec3 heading = velocity / speed;
  const glm::vec3 wanted = glm::normalize(to);
  const float angle = std::acos(engine::clamp(glm::dot(heading, wanted), -1.0f, 1.0f));
  const float maxTurn = settings.turnRateDegrees * engine::kDeg2Rad * dt;
  glm::vec3 next = wanted;
  if (angle > maxTurn && angle > 1e-6f) {
    glm::vec3 axis = glm::cross(heading, wanted);
    if (glm::length(axis) < 1e-6f) axis = glm::abs(heading.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    next = glm::angleAxis(maxTurn, glm::normalize(axis)) * heading;
  }
  velocity = next * speed;
}

void Projectile::advance(float dt) {
  if (spent_ || !(dt > 0.0f)) return;
  engine::GameObject& self = gameObject();
  age_ += dt;
  if (age_ >= settings.lifetime) {
    spent_ = true;
    scene().destroy(self);
    return;
  }

  steer(dt);
  switch (settings.kind) {
    case ProjectileKind::Gun:
      break;
    case ProjectileKind::Rocket:
    case ProjectileKind::Seeking: {
      const float speed = glm::length(velocity);
      if (settings.acceleration != 0.0f && speed > 1e-4f &&
          (settings.maxSpeed <= 0.0f || speed < settings.maxSpeed)) {
        float next = speed + settings.acceleration * dt;
        if (settings.maxSpeed > 0.0f) next = std::min(next, settings.maxSpeed);
        velocity *= std::max(next, 0.0f) / speed;
      }
      break;
    }
    case ProjectileKind::Bomb:
      velocity.y -= settings.gravity * dt;
      break;
  }

  engine::Transform& t = transform();
  const glm::vec3 from = t.position();
  const glm::vec3 to = from + velocity * dt;
  if (glm::length(velocity) > 1e-4f) t.setForward(velocity);

  auto* physics = engine().subsystem<engine::Physics>();
  if (physics) {
    const engine::GameObject* ignore = shooter.get();
    if (auto h = physics->sweepSphere(from, to, settings.radius, ignore)) {
      engine::Collider* c = h->collider.get();
      if (c) {
        engine::GameObject& other = c->gameObject();
        bool passed = false;
        for (const auto& p : passedThrough_)
          if (p.get() == &other) passed = true;
        if (!passed) {
          t.setPosition(h->point);
          hit(other, h->point, h->normal);
          if (spent_) return;
        }
      }
    }
  }
  t.setPosition(to);
}

void Projectile::hit(engine::GameObject& other, const glm::vec3& point, const glm::vec3& normal) {
  engine::GameObject& self = gameObject();
  if (auto* d = other.getComponentInParent<Damageable>()) d->applyDamage(settings.damage, attacker.get());

  engine::Collision mine;
  mine.other = &other;
  mine.otherTag = other.tag();
  mine.relativeVelocity = -velocity;
  engine::ContactPoint cp;
  cp.point = point;
  cp.normal = normal;
  cp.thisTag = self.tag();
  cp.otherTag = other.tag();
  mine.contacts.push_back(cp);

  engine::Collision theirs;
  theirs.other = &self;
  theirs.otherTag = self.tag();
  theirs.relativeVelocity = velocity;
  cp.normal = -normal;
  std::swap(cp.thisTag, cp.otherTag);
  theirs.contacts.push_back(cp);

  // Copies of the lists: a handler may add or destroy components.
  std::vector<engine::Ref<engine::Component>> own, hitOnes;
  for (const auto& c : self.components()) own.emplace_back(c.get());
  for (const auto& c : other.components()) hitOnes.emplace_back(c.get());
  for (auto& c : own)
    if (engine::Component* p = c.get()) engine::Dispatch::collision(*p, mine);
  for (auto& c : hitOnes)
    if (engine::Component* p = c.get()) engine::Dispatch::collision(*p, theirs);

  if (self.destroyPending()) {
    spent_ = true;  // a handler of its own finished it
  } else if (settings.destroyOnImpact) {
    spent_ = true;
    scene().destroy(self);
  } else {
    passedThrough_.emplace_back(&other);
  }
}

}  // namespace kit
