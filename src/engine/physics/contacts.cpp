// Contact reports: a pair of bodies begins touching when a point of theirs
// reaches distance <= 0, and stays in contact until Bullet keeps no points for
// it at all, so resting and sliding contacts report once.
#include <unordered_map>

#include "engine/core/collision.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Body = Physics::Body;

std::uint64_t pairKey(const Body& a, const Body& b) { return (a.id << 32) | (b.id & 0xffffffffu); }

std::string tagOf(const Ref<Collider>& c) {
  const Collider* collider = c.get();
  return collider ? collider->effectiveTag() : std::string();
}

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
  struct Pair {
    Body* a = nullptr;  // the lower id
    Body* b = nullptr;
    bool anyPoint = false;
    bool touching = false;
    std::vector<btPersistentManifold*> manifolds;
  };
  std::unordered_map<std::uint64_t, Pair> pairs;
  std::vector<std::uint64_t> order;  // first seen, for a stable report order

  const int count = w.dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
    Body* b0 = bodyOf(m->getBody0());
    Body* b1 = bodyOf(m->getBody1());
    if (!b0 || !b1 || b0 == b1) continue;
    Body* a = b0->id < b1->id ? b0 : b1;
    Body* b = a == b0 ? b1 : b0;
    const std::uint64_t key = pairKey(*a, *b);
    auto [it, fresh] = pairs.try_emplace(key);
    if (fresh) order.push_back(key);
    Pair& p = it->second;
    p.a = a;
    p.b = b;
    p.manifolds.push_back(m);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      p.anyPoint = true;
      if (m->getContactPoint(j).getDistance() <= 0.0f) p.touching = true;
    }
  }

  std::erase_if(w.touching, [&](std::uint64_t key) {
    auto it = pairs.find(key);
    return it == pairs.end() || !it->second.anyPoint;
  });

  std::vector<Report> reports;
  for (std::uint64_t key : order) {
    Pair& p = pairs[key];
    if (!p.touching || w.touching.count(key)) continue;
    GameObject* ao = p.a->owner.get();
    GameObject* bo = p.b->owner.get();
    if (!ao || !bo) continue;
    w.touching.insert(key);

    Report r;
    r.a = Ref<GameObject>(ao);
    r.b = Ref<GameObject>(bo);
    r.forA.other = r.b;
    r.forA.otherTag = bo->tag();
    r.forA.relativeVelocity = p.b->stepVelocity - p.a->stepVelocity;
    r.forB.other = r.a;
    r.forB.otherTag = ao->tag();
    r.forB.relativeVelocity = -r.forA.relativeVelocity;
    for (btPersistentManifold* m : p.manifolds) {
      const Body* b0 = bodyOf(m->getBody0());
      const Body* b1 = bodyOf(m->getBody1());
      Collision& side0 = b0 == p.a ? r.forA : r.forB;
      Collision& side1 = b0 == p.a ? r.forB : r.forA;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() > 0.0f) continue;
        const Body::Child* c0 = b0->childAt(pt.m_partId0, pt.m_index0);
        const Body::Child* c1 = b1->childAt(pt.m_partId1, pt.m_index1);
        if (!c0 || !c1) continue;
        const glm::vec3 point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
        const glm::vec3 towards0 = toGlm(pt.m_normalWorldOnB);  // out of body 1, toward body 0
        const std::string tag0 = tagOf(c0->collider), tag1 = tagOf(c1->collider);
        side0.contacts.push_back({point, towards0, c0->collider, c1->collider, tag0, tag1});
        side1.contacts.push_back({point, -towards0, c1->collider, c0->collider, tag1, tag0});
      }
    }
    reports.push_back(std::move(r));
  }

  // Handlers run after the step and may destroy anything; reports hold only Refs.
  for (const Report& r : reports) {
    deliver(r.a, r.forA);
    deliver(r.b, r.forB);
  }
}

}  // namespace engine
