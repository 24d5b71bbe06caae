// Ray casts and sphere sweeps against the bodies as they stand now (the world
// is brought up to date with moved transforms first).
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Body = Physics::Body;

// "Unlimited" rays stop here; far beyond any scene, near enough for float precision.
constexpr float kFarthest = 100000.0f;

bool ignored(const Body& body, const Body::Child& child, const GameObject* ignore) {
  if (!ignore) return false;
  if (body.owner.get() == ignore) return true;
  const Collider* c = child.collider.get();
  return c && c->transform().isChildOf(ignore->transform());
}

struct Found {
  const Body* body = nullptr;
  const Body::Child* child = nullptr;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};  // sweeps only
};

const Body::Child* resolve(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                           const GameObject* ignore, const Body*& body) {
  body = bodyOf(object);
  if (!body) return nullptr;
  const Body::Child* child = body->childAt(info ? info->m_shapePart : -1, info ? info->m_triangleIndex : 0);
  if (!child || !child->collider || ignored(*body, *child, ignore)) return nullptr;
  return child;
}

// Bullet reports a hit's normal in the object's own frame unless it says otherwise.
btVector3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

bool ownerIgnored(btBroadphaseProxy* proxy, const GameObject* ignore) {
  const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return !b || (ignore && b->owner.get() == ignore);
}

struct RayCallback : btCollisionWorld::RayResultCallback {
  const GameObject* ignore;
  bool keepAll;
  std::vector<Found> hits;

  RayCallback(const GameObject* ig, bool all) : ignore(ig), keepAll(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) && !ownerIgnored(proxy, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Found f;
    f.child = resolve(r.m_collisionObject, r.m_localShapeInfo, ignore, f.body);
    if (!f.child) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.normal = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    if (keepAll) {
      hits.push_back(f);
      return m_closestHitFraction;
    }
    hits.assign(1, f);
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  const GameObject* ignore;
  std::optional<Found> best;

  explicit SweepCallback(const GameObject* ig) : ignore(ig) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && !ownerIgnored(proxy, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Found f;
    f.child = resolve(r.m_hitCollisionObject, r.m_localShapeInfo, ignore, f.body);
    if (!f.child || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    f.point = r.m_hitPointLocal;  // Bullet passes the world point here
    best = f;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

RaycastHit toHit(const Found& f, const glm::vec3& point, float distance) {
  RaycastHit h;
  h.collider = f.child->collider;
  h.rigidbody = f.body->rigidbody;
  h.point = point;
  const glm::vec3 n = toGlm(f.normal);
  const float len = glm::length(n);
  h.normal = len > 0.0f ? n / len : glm::vec3(0.0f);
  h.distance = distance;
  return h;
}

// The ray's length, or a negative value when there is nothing to cast.
float checkedRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
  if (!allFinite(origin) || !allFinite(direction) || std::isnan(maxDistance)) {
    log::warn("Ray cast with a value that is not finite; nothing is hit");
    return -1.0f;
  }
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) {
    log::warn("Ray cast with a zero direction; nothing is hit");
    return -1.0f;
  }
  if (!(maxDistance > 0.0f)) return -1.0f;
  unit = direction / len;
  return std::min(maxDistance, kFarthest);
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           const GameObject* ignore) {
  glm::vec3 dir;
  const float length = checkedRay(origin, direction, maxDistance, dir);
  if (length < 0.0f) return std::nullopt;
  sync(false);
  RayCallback cb(ignore, false);
  world_->dynamics.rayTest(toBt(origin), toBt(origin + dir * length), cb);
  if (cb.hits.empty()) return std::nullopt;
  const float d = cb.hits[0].fraction * length;
  return toHit(cb.hits[0], origin + dir * d, d);
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const GameObject* ignore) {
  glm::vec3 dir;
  const float length = checkedRay(origin, direction, maxDistance, dir);
  if (length < 0.0f) return {};
  sync(false);
  RayCallback cb(ignore, true);
  world_->dynamics.rayTest(toBt(origin), toBt(origin + dir * length), cb);
  // One hit per collider: its nearest (a ray may cross a heightfield several times).
  std::unordered_map<const Body::Child*, Found> nearest;
  for (const Found& f : cb.hits) {
    auto [it, fresh] = nearest.try_emplace(f.child, f);
    if (!fresh && f.fraction < it->second.fraction) it->second = f;
  }
  std::vector<RaycastHit> out;
  for (const auto& [child, f] : nearest) {
    const float d = f.fraction * length;
    out.push_back(toHit(f, origin + dir * d, d));
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> Physics::sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                               const GameObject* ignore) {
  if (!allFinite(from) || !allFinite(to) || std::isnan(radius)) {
    log::warn("Sphere sweep with a value that is not finite; nothing is hit");
    return std::nullopt;
  }
  const float length = glm::length(to - from);
  if (!(length > 1e-6f)) return std::nullopt;
  if (!(radius > 0.0f)) return raycast(from, to - from, length, ignore);
  sync(false);
  btSphereShape sphere(radius);
  btTransform start, end;
  start.setIdentity();
  end.setIdentity();
  start.setOrigin(toBt(from));
  end.setOrigin(toBt(to));
  SweepCallback cb(ignore);
  world_->dynamics.convexSweepTest(&sphere, start, end, cb, 0.0f);
  if (!cb.best) return std::nullopt;
  return toHit(*cb.best, toGlm(cb.best->point), cb.best->fraction * length);
}

}  // namespace engine
