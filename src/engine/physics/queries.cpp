// Ray casts and sphere sweeps against the bodies as they stand now (the world
// is brought up to date with moved transforms first).
#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Body = Physics::Body;

// "Unlimited" rays stop here; far beyond any scene, near enough for float precision.
constexpr float kFarthest = 100000.0f;

using Ignored = std::span<const GameObject* const>;

// One object to skip, as a list (empty for none).
Ignored single(const GameObject* const& ignore) { return ignore ? Ignored(&ignore, 1) : Ignored(); }

// A child is skipped when a listed object owns the whole body, or when its collider's transform
// counts as a child of a listed one. Ignoring one part of a compound body therefore leaves its
// other colliders hittable.
bool ignored(const Body& body, const Body::Child& child, Ignored ignore) {
  const Collider* c = child.collider.get();
  for (const GameObject* o : ignore) {
    if (!o) continue;
    if (body.owner.get() == o) return true;
    if (c && c->transform().isChildOf(o->transform())) return true;
  }
  return false;
}

// fraction runs from 0 at the start of the cast to 1 at its end, so multiplying it by the cast's
// length gives the distance. A stored Found has both pointers set, because the callbacks drop hits
// that resolve refuses.
struct Found {
  const Body* body = nullptr;
  const Body::Child* child = nullptr;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};  // sweeps only
};

// Maps a Bullet hit back to the collider that was struck. body can be set even when null is
// returned, so callers must test the returned child and not body.
const Body::Child* resolve(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                           Ignored ignore, const Body*& body) {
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

// Coarse filter, run before any shape is tested: it drops objects without a Body and bodies owned
// by a listed object. Which child would be hit is not known yet, so resolve repeats the test per
// collider.
bool ownerIgnored(btBroadphaseProxy* proxy, Ignored ignore) {
  const Body* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!b) return true;
  for (const GameObject* o : ignore)
    if (o && b->owner.get() == o) return true;
  return false;
}

// With keepAll false, hits holds at most one entry, the nearest so far; with keepAll true it
// gathers each accepted hit in the order Bullet reports them.
struct RayCallback : btCollisionWorld::RayResultCallback {
  Ignored ignore;
  bool keepAll;
  std::vector<Found> hits;

  RayCallback(Ignored ig, bool all) : ignore(ig), keepAll(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) && !ownerIgnored(proxy, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Found f;
    f.child = resolve(r.m_collisionObject, r.m_localShapeInfo, ignore, f.body);
    // Returning the unchanged fraction keeps a skipped collider from shortening the ray, so
    // whatever lies behind it can still be found.
    if (!f.child) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.normal = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    if (keepAll) {
      hits.push_back(f);
      // The fraction stays at its starting value here; lowering it would make Bullet drop the hits
      // farther along.
      return m_closestHitFraction;
    }
    hits.assign(1, f);
    m_collisionObject = r.m_collisionObject;
    // Lowering the fraction makes Bullet pass over anything farther, which is how the single entry
    // ends up as the nearest hit.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  Ignored ignore;
  std::optional<Found> best;

  explicit SweepCallback(Ignored ig) : ignore(ig) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) && !ownerIgnored(proxy, ignore);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Found f;
    f.child = resolve(r.m_hitCollisionObject, r.m_localShapeInfo, ignore, f.body);
    // A hit behind the best one is refused here as well, so best and m_closestHitFraction always
    // describe the same hit.
    if (!f.child || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    f.point = r.m_hitPointLocal;  // Bullet passes the world point here
    best = f;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// A zero-length normal stays zero instead of being divided into NaN.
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
  // Only NaN is refused for maxDistance; infinity is a valid "no limit" and is cut to kFarthest
  // below.
  if (!allFinite(origin) || !allFinite(direction) || std::isnan(maxDistance)) {
    log::warn("Ray cast with a value that is not finite; nothing is hit");
    return -1.0f;
  }
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) {
    log::warn("Ray cast with a zero direction; nothing is hit");
    return -1.0f;
  }
  // A zero or negative distance is an ordinary miss, so it is not logged.
  if (!(maxDistance > 0.0f)) return -1.0f;
  unit = direction / len;
  return std::min(maxDistance, kFarthest);
}

}  // namespace

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           const GameObject* ignore) {
  glm::vec3 dir;
  const float length = checkedRay(origin, direction, maxDistance, dir);
  // dir is written only when the length is valid, so this test must come before its first use.
  if (length < 0.0f) return std::nullopt;
  sync(false);
  // The list from single points at this function's own ignore parameter, so it must not outlive
  // the call.
  return nearestOnRay(origin, dir, length, single(ignore));
}

// Neither checks its input nor calls sync; callers do both first. unitDir must have length 1 for
// the distance to be right: a hit at fraction 0.25 of a 40 unit ray is at distance 10.
std::optional<RaycastHit> Physics::nearestOnRay(const glm::vec3& origin, const glm::vec3& unitDir, float length,
                                                std::span<const GameObject* const> ignore) {
  RayCallback cb(ignore, false);
  world_->dynamics.rayTest(toBt(origin), toBt(origin + unitDir * length), cb);
  if (cb.hits.empty()) return std::nullopt;
  const float d = cb.hits[0].fraction * length;
  return toHit(cb.hits[0], origin + unitDir * d, d);
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const GameObject* ignore) {
  glm::vec3 dir;
  const float length = checkedRay(origin, direction, maxDistance, dir);
  if (length < 0.0f) return {};
  sync(false);
  RayCallback cb(single(ignore), true);
  world_->dynamics.rayTest(toBt(origin), toBt(origin + dir * length), cb);
  // One hit per collider: its nearest (a ray may cross a heightfield several times).
  std::unordered_map<const Body::Child*, Found> nearest;
  for (const Found& f : cb.hits) {
    // The first hit on a collider is inserted and later ones replace it only when nearer:
    // fractions 0.5, 0.2 and 0.7 leave 0.2.
    auto [it, fresh] = nearest.try_emplace(f.child, f);
    if (!fresh && f.fraction < it->second.fraction) it->second = f;
  }
  std::vector<RaycastHit> out;
  for (const auto& [child, f] : nearest) {
    const float d = f.fraction * length;
    out.push_back(toHit(f, origin + dir * d, d));
  }
  // The map yields its entries in no useful order; sorting puts the nearest hit first.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> Physics::sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius,
                                               const GameObject* ignore) {
  sync(false);
  return sweepOne(SphereSweep{from, to, radius, single(ignore)});
}

// out gets one entry per sweep at the same index, empty for a miss. The whole batch shares a
// single sync.
void Physics::sweepSpheres(std::span<const SphereSweep> sweeps, std::vector<std::optional<RaycastHit>>& out) {
  out.clear();
  if (sweeps.empty()) return;
  sync(false);
  out.reserve(sweeps.size());
  for (const SphereSweep& s : sweeps) out.push_back(sweepOne(s));
}

std::optional<RaycastHit> Physics::sweepOne(const SphereSweep& s) {
  if (!allFinite(s.from) || !allFinite(s.to) || std::isnan(s.radius)) {
    log::warn("Sphere sweep with a value that is not finite; nothing is hit");
    return std::nullopt;
  }
  const glm::vec3 path = s.to - s.from;
  const float length = glm::length(path);
  // A sphere that hardly moves hits nothing, even if it starts out touching something.
  if (!(length > 1e-6f)) return std::nullopt;
  // Without a usable radius the sweep becomes a ray along the same path.
  if (!(s.radius > 0.0f)) return nearestOnRay(s.from, path / length, std::min(length, kFarthest), s.ignore);
  btSphereShape sphere(s.radius);
  btTransform start, end;
  start.setIdentity();
  end.setIdentity();
  start.setOrigin(toBt(s.from));
  end.setOrigin(toBt(s.to));
  SweepCallback cb(s.ignore);
  world_->dynamics.convexSweepTest(&sphere, start, end, cb, 0.0f);
  if (!cb.best) return std::nullopt;
  // The distance is how far the centre travelled, while the point lies on the surface struck. A
  // sphere of radius 1 swept 10 units straight at a wall 6 away stops at fraction 0.5: distance 5,
  // point at 6.
  return toHit(*cb.best, toGlm(cb.best->point), cb.best->fraction * length);
}

}  // namespace engine
