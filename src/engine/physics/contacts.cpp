// Contact reports. Two colliders begin touching when a point of theirs reaches
// distance <= 0, and stay in contact until Bullet keeps no points for them at
// all, so resting and sliding contacts report once. Each step, the collider
// pairs of two bodies that began touching make one report to each body's
// object, holding the points of those pairs only: a fuselage that scrapes the
// ground while the wheels already roll on it is heard, and the wheels are not
// heard again.
#include <unordered_map>

#include "engine/core/collision.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Body = Physics::Body;
using ColliderPair = Physics::World::ColliderPair;

std::uint64_t pairKey(const Body& a, const Body& b) { return (a.id << 32) | (b.id & 0xffffffffu); }

struct Report {
  Ref<GameObject> a, b;
  Collision forA, forB;
};

// Every component of the object hears about it, unless a handler already
// destroyed or deactivated it.
void deliver(const Ref<GameObject>& target, const Collision& collision) {
  GameObject* o = target.get();
  if (!o) return;
  const std::size_t n = o->components().size();
  for (std::size_t i = 0; i < n; ++i) {
    o = target.get();
    if (!o || o->destroyPending() || !o->activeInHierarchy() || i >= o->components().size()) return;
    Component& c = *o->components()[i];
    if (!Dispatch::awoken(c) || Dispatch::destroyPending(c) || !c.isActiveAndEnabled()) continue;
    Dispatch::collision(c, collision);
  }
}

}  // namespace

void Physics::collectAndDeliverContacts() {
  World& w = *world_;
  // The points of two colliders this step; a belongs to the body with the lower id.
  struct Touch {
    Body* a = nullptr;
    Body* b = nullptr;
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    bool touching = false;
    std::vector<std::pair<const btPersistentManifold*, int>> points;
  };
  std::unordered_map<ColliderPair, Touch, World::ColliderPairHash> touches;
  std::vector<ColliderPair> order;  // first seen, for a stable report order

  const int count = w.dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    Body* b0 = bodyOf(m->getBody0());
    Body* b1 = bodyOf(m->getBody1());
    if (!b0 || !b1 || b0 == b1) continue;
    const bool zeroIsA = b0->id < b1->id;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      const Body::Child* c0 = b0->childAt(pt.m_partId0, pt.m_index0);
      const Body::Child* c1 = b1->childAt(pt.m_partId1, pt.m_index1);
      Collider* col0 = c0 ? c0->collider.get() : nullptr;
      Collider* col1 = c1 ? c1->collider.get() : nullptr;
      if (!col0 || !col1) continue;
      Collider* ca = zeroIsA ? col0 : col1;
      Collider* cb = zeroIsA ? col1 : col0;
      const ColliderPair key{handleKey(*ca), handleKey(*cb)};
      auto [it, fresh] = touches.try_emplace(key);
      if (fresh) order.push_back(key);
      Touch& t = it->second;
      t.a = zeroIsA ? b0 : b1;
      t.b = zeroIsA ? b1 : b0;
      t.ca = ca;
      t.cb = cb;
      t.points.emplace_back(m, j);
      if (pt.getDistance() <= 0.0f) t.touching = true;
    }
  }

  std::erase_if(w.touching, [&](const ColliderPair& key) { return !touches.count(key); });

  std::vector<Report> reports;
  std::unordered_map<std::uint64_t, std::size_t> reportOf;  // by body pair
  for (const ColliderPair& key : order) {
    const Touch& t = touches[key];
    if (!t.touching || w.touching.count(key)) continue;
    GameObject* ao = t.a->owner.get();
    GameObject* bo = t.b->owner.get();
    if (!ao || !bo) continue;
    w.touching.insert(key);

    auto [slot, fresh] = reportOf.try_emplace(pairKey(*t.a, *t.b), reports.size());
    if (fresh) {
      Report& r = reports.emplace_back();
      r.a = Ref<GameObject>(ao);
      r.b = Ref<GameObject>(bo);
      r.forA.other = r.b;
      r.forA.otherTag = bo->tag();
      r.forA.relativeVelocity = t.b->stepVelocity - t.a->stepVelocity;
      r.forB.other = r.a;
      r.forB.otherTag = ao->tag();
      r.forB.relativeVelocity = -r.forA.relativeVelocity;
    }
    Report& r = reports[slot->second];
    const Ref<Component> refA(*t.ca), refB(*t.cb);
    const std::string tagA = t.ca->effectiveTag(), tagB = t.cb->effectiveTag();
    for (const auto& [m, j] : t.points) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > 0.0f) continue;
      const glm::vec3 point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
      // Bullet's normal points out of the manifold's second body, toward its first.
      const glm::vec3 towardsA = toGlm(pt.m_normalWorldOnB) * (bodyOf(m->getBody0()) == t.a ? 1.0f : -1.0f);
      r.forA.contacts.push_back({point, towardsA, refA, refB, tagA, tagB});
      r.forB.contacts.push_back({point, -towardsA, refB, refA, tagB, tagA});
    }
  }

  // Handlers run after the step and may destroy anything; reports hold only Refs.
  for (const Report& r : reports) {
    deliver(r.a, r.forA);
    deliver(r.b, r.forB);
  }
}

}  // namespace engine
