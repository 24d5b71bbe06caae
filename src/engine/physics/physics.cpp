/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies. Tracked components are
 * grouped by rebuildStructure into one Body per nearest live Rigidbody or per static object, and
 * rebuildShape and applySettings turn each group into a Bullet body. A fixed step runs sync,
 * integrateForces, stepSimulation, writeBack and contact delivery in that order, each working on
 * what the one before left. structureDirty_ carries membership changes to the next sync, while
 * poseP and poseR tell moves made by code from moves made by the simulation.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using Body = Physics::Body;

// Stricter than the prune test in rebuildStructure: an enabled trigger stays tracked with body 0,
// so sync notices when isTrigger is switched off.
bool colliderLive(const Collider* c) {
  return c && c->isActiveAndEnabled() && !c->isTrigger && !Dispatch::destroyPending(*c) &&
         !c->gameObject().destroyPending();
}

bool rigidbodyLive(const Rigidbody* r) {
  return r && r->isActiveAndEnabled() && !Dispatch::destroyPending(*r) && !r->gameObject().destroyPending();
}

// The nearest live Rigidbody on the object or above it.
Rigidbody* owningRigidbody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<Rigidbody*>(c.get()); rigidbodyLive(r)) return r;
  return nullptr;
}

// The collider's frame relative to its owner's frame (the owner's scale applied,
// its rotation not). False when the collider is no longer below its owner.
bool relativeFrame(const Collider& c, const GameObject& owner, glm::vec3& pos, glm::quat& rot) {
  // Climbs from the collider to the owner, applying each level's scale, rotation and position. A
  // center of (1, 0, 0) on an unrotated child at (0, 2, 0) with scale 2 becomes (2, 2, 0); an
  // owner scale of 3 then makes it (6, 6, 0).
  pos = c.center;
  rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* stop = &owner.transform();
  const Transform* t = &c.transform();
  for (; t && t != stop; t = t->parent()) {
    pos = t->localPosition() + t->localRotation() * (t->localScale() * pos);
    rot = t->localRotation() * rot;
  }
  pos *= owner.transform().lossyScale();
  return t == stop;
}

// The shape's own offset applies first, in the child's frame, then the child's place on the body.
btTransform childTransform(const Body::Child& ch) {
  return btTransform(toBt(ch.rotation), toBt(ch.position)) * ch.built.offset;
}

// Compares exactly, so even a tiny offset makes rebuildShape wrap the shape in a compound.
bool isIdentity(const btTransform& t) {
  return t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity();
}

// NaN, infinite and negative drags become 0, which keeps the divisor in integrateForces at 1 or
// more for a positive dt.
float safeDrag(float d) { return std::isfinite(d) && d > 0.0f ? d : 0.0f; }


}  // namespace

// Null for a placeholder body, which has neither a compound nor a direct child.
const Body::Child* Body::childAt(int partId, int index) const {
  if (!compound) return directChild >= 0 ? &children[static_cast<std::size_t>(directChild)] : nullptr;
  if (compoundChildren.empty()) return nullptr;
  // Convex children report their compound index; a concave one (a heightfield)
  // reports its own triangle instead, so it is the concave child.
  if (partId == -1 && index >= 0 && index < static_cast<int>(compoundChildren.size()))
    return &children[static_cast<std::size_t>(compoundChildren[static_cast<std::size_t>(index)])];
  for (int i : compoundChildren)
    if (children[static_cast<std::size_t>(i)].built.concave) return &children[static_cast<std::size_t>(i)];
  return &children[static_cast<std::size_t>(compoundChildren.front())];
}

Physics::Physics() : world_(std::make_unique<World>()) {}

// World destroys its bodies before its dynamics world, so bodies still registered would leave
// Bullet with dangling pointers during its own teardown.
Physics::~Physics() {
  for (auto& b : world_->bodies) removeBody(*b);
}

void Physics::attach(Engine& engine) {
  engine_ = &engine;
  // The flag is set before the scan because track() calls attach() again; set afterwards, the two
  // would recurse without end.
  if (scanned_) return;
  // Components enabled before physics existed (or before this scene's first step).
  scanned_ = true;
  const std::vector<Component*> all = engine.scene().components();
  for (Component* c : all) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* col = dynamic_cast<Collider*>(c)) track(*col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c)) track(*rb);
  }
}

void Physics::track(Collider& collider) {
  attach(collider.engine());
  const std::uint64_t key = handleKey(collider);
  // The handle key makes repeated calls harmless: only the first insert adds an entry, whose body
  // stays 0 until rebuildStructure assigns one.
  if (world_->trackedKeys.insert(key).second) world_->colliders.push_back({Ref<Component>(collider), key, 0});
  structureDirty_ = true;
}

void Physics::track(Rigidbody& body) {
  attach(body.engine());
  const std::uint64_t key = handleKey(body);
  if (world_->trackedKeys.insert(key).second) world_->rigidbodies.push_back({Ref<Component>(body), key, 0});
  structureDirty_ = true;
}

// Order matters: the body leaves the world before it is freed, and it is freed before the shapes
// it points to. The Body itself stays in the list, so callers erase it.
void Physics::removeBody(Body& b) {
  if (b.inWorld) world_->dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;
  b.body.reset();
  b.compound.reset();
  b.placeholder.reset();
  b.children.clear();
}

void Physics::sceneUnloading(Engine&, Scene&) {
  World& w = *world_;
  for (auto& b : w.bodies) removeBody(*b);
  w.bodies.clear();
  w.bodyByOwner.clear();
  w.colliders.clear();
  w.rigidbodies.clear();
  w.trackedKeys.clear();
  w.touching.clear();
  // Lets the next attach() scan the new scene. Body ids are not restarted, so they stay unique
  // across scenes.
  scanned_ = false;
  structureDirty_ = false;
}

void Physics::rebuildStructure() {
  World& w = *world_;
  structureDirty_ = false;

  // Disabled or gone components leave; they come back through track() when enabled again.
  auto prune = [&](std::vector<World::Tracked>& list) {
    std::erase_if(list, [&](const World::Tracked& t) {
      const Component* c = t.component.get();
      if (c && c->isActiveAndEnabled()) return false;
      // The key must go with the entry; left behind, it would make track() ignore the component
      // when it is enabled again.
      w.trackedKeys.erase(t.key);
      return true;
    });
  };
  prune(w.colliders);
  prune(w.rigidbodies);

  struct Group {
    GameObject* owner;
    Rigidbody* rigidbody;
    std::vector<Ref<Collider>> members;
    // These point into w.rigidbodies and w.colliders, so neither list may grow before the body ids
    // are written below.
    std::vector<World::Tracked*> entries;
  };
  std::vector<Group> groups;
  std::unordered_map<std::uint64_t, std::size_t> groupIndex;
  // The returned reference holds only until the next call, which may grow groups and move its
  // elements.
  auto groupFor = [&](GameObject& owner, Rigidbody* rb) -> Group& {
    auto [it, fresh] = groupIndex.try_emplace(handleKey(owner), groups.size());
    if (fresh) groups.push_back({&owner, rb, {}, {}});
    return groups[it->second];
  };

  // Rigidbodies go first so that one without colliders still gets a group, and therefore a body.
  for (World::Tracked& t : w.rigidbodies) {
    t.body = 0;
    auto* r = static_cast<Rigidbody*>(t.component.get());
    if (!rigidbodyLive(r)) continue;
    // Two live Rigidbodies on one object share a group driven by the first; both entries get its
    // body id, so sync does not see the second as missing.
    groupFor(r->gameObject(), owningRigidbody(r->gameObject())).entries.push_back(&t);
  }
  for (World::Tracked& t : w.colliders) {
    t.body = 0;
    auto* c = static_cast<Collider*>(t.component.get());
    if (!colliderLive(c)) continue;
    Rigidbody* rb = owningRigidbody(c->gameObject());
    Group& g = groupFor(rb ? rb->gameObject() : c->gameObject(), rb);
    g.members.emplace_back(c);
    g.entries.push_back(&t);
  }

  std::unordered_set<const Body*> used;
  for (Group& g : groups) {
    const std::uint64_t key = handleKey(*g.owner);
    Body* b = nullptr;
    bool changed = false;
    if (auto it = w.bodyByOwner.find(key); it != w.bodyByOwner.end()) {
      b = it->second;
    } else {
      auto fresh = std::make_unique<Body>();
      fresh->id = nextBodyId_++;
      fresh->owner = Ref<GameObject>(g.owner);
      b = fresh.get();
      w.bodies.push_back(std::move(fresh));
      w.bodyByOwner.emplace(key, b);
      changed = true;
    }
    // Members compare in tracking order. An unchanged group skips rebuildShape, so its Bullet body
    // stays in the world undisturbed.
    if (b->rigidbody.get() != g.rigidbody || b->members != g.members) changed = true;
    b->rigidbody = Ref<Rigidbody>(g.rigidbody);
    b->members = std::move(g.members);
    if (changed) rebuildShape(*b);
    used.insert(b);
    for (World::Tracked* t : g.entries) t->body = b->id;
  }

  // Bodies whose owner got no group must leave the world before erase_if frees them; the owner map
  // is then refilled so that it holds no pointer to a freed Body.
  for (auto& b : w.bodies)
    if (!used.count(b.get())) removeBody(*b);
  std::erase_if(w.bodies, [&](const std::unique_ptr<Body>& b) { return !used.count(b.get()); });
  w.bodyByOwner.clear();
  for (auto& b : w.bodies)
    if (GameObject* o = b->owner.get()) w.bodyByOwner.emplace(handleKey(*o), b.get());
}

// Builds the new shapes in locals beside the old ones, switches the Bullet body over, then moves
// the locals into b. The body is out of the world meanwhile, and applySettings with readd puts it
// back.
void Physics::rebuildShape(Body& b) {
  World& w = *world_;
  if (b.inWorld) w.dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;

  GameObject* owner = b.owner.get();
  Rigidbody* rb = b.rigidbody.get();
  if (!owner) return;
  b.centerOfMass = rb ? rb->centerOfMass : glm::vec3(0.0f);

  std::vector<Body::Child> children;
  for (const Ref<Collider>& ref : b.members) {
    Body::Child ch;
    ch.collider = ref;
    if (Collider* c = ref.get()) {
      ch.params = describeShape(*c, c->transform().lossyScale());
      relativeFrame(*c, *owner, ch.position, ch.rotation);
      // Bullet puts a body's origin at its centre of mass, so children shift the opposite way.
      // With centerOfMass (0, -1, 0), a collider at the object's origin lands at (0, 1, 0), and
      // syncPose places the body one unit lower to cancel it.
      ch.position -= b.centerOfMass;
      if (auto built = buildShape(*c, ch.params)) {
        if (built->concave && rb) {
          log::warn("Heightfield on '", c->gameObject().name(), "' is under the Rigidbody of '", owner->name(),
                    "'; heightfields cannot move, so it is left out");
        } else {
          ch.built = std::move(*built);
        }
      }
    }
    // A child without a shape is kept with its params, so sync tries again once a field changes.
    children.push_back(std::move(ch));
  }

  std::vector<int> built;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].built.shape) built.push_back(static_cast<int>(i));

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> placeholder;
  btCollisionShape* shape = nullptr;
  int direct = -1;
  if (built.empty()) {
    if (!rb) {
      // Static colliders that could not be built: nothing to simulate.
      if (b.body) b.body.reset();
      b.compound.reset();
      b.placeholder.reset();
      b.compoundChildren.clear();
      b.directChild = -1;
      b.children = std::move(children);
      return;
    }
    // A Rigidbody without usable colliders must still move, and Bullet needs a shape for it.
    // applySettings gives this one empty collision filters and a separate inertia.
    placeholder = std::make_unique<btSphereShape>(0.01f);
    shape = placeholder.get();
  } else if (built.size() == 1 && isIdentity(childTransform(children[static_cast<std::size_t>(built[0])]))) {
    direct = built[0];
    shape = children[static_cast<std::size_t>(direct)].built.shape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(built.size()));
    // Added in the order of built, which becomes compoundChildren: if children 0 and 2 were built,
    // compound index 1 leads back to child 2.
    for (int i : built) {
      Body::Child& ch = children[static_cast<std::size_t>(i)];
      compound->addChildShape(childTransform(ch), ch.built.shape.get());
    }
    shape = compound.get();
  }

  if (!b.body) {
    // Mass 0 is provisional, as applySettings sets the real one. There is no motion state because
    // syncPose and writeBack carry the poses.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    b.body = std::make_unique<btRigidBody>(info);
    // bodyOf reads this pointer back. It stays valid because each Body is heap-allocated and does
    // not move when w.bodies grows.
    b.body->setUserPointer(&b);
  } else {
    b.body->setCollisionShape(shape);
  }
  // The body holds the new shapes now; the old ones can go.
  b.compound = std::move(compound);
  b.placeholder = std::move(placeholder);
  b.children = std::move(children);
  b.compoundChildren = b.compound ? built : std::vector<int>{};
  b.directChild = direct;
  // Makes the next syncPose place the body again even if its object stood still, since the centre
  // of mass may have changed.
  b.hasPose = false;
  applySettings(b, true);
}

void Physics::applySettings(Body& b, bool readd) {
  if (!b.body) return;
  World& w = *world_;
  Rigidbody* rb = b.rigidbody.get();
  const Body::Kind kind = !rb ? Body::Kind::Static : rb->isKinematic ? Body::Kind::Kinematic : Body::Kind::Dynamic;
  const glm::vec3 com = rb ? rb->centerOfMass : glm::vec3(0.0f);
  if (com != b.centerOfMass) {
    rebuildShape(b);  // every child shifts
    return;
  }
  const float mass = kind == Body::Kind::Dynamic ? rb->mass : 0.0f;
  const bool freeze = rb && rb->freezeRotation;
  const bool continuous = rb && rb->continuous;
  // A change of kind needs a re-add because the filter group and mask are handed over in
  // addRigidBody.
  readd = readd || !b.inWorld || kind != b.kind;
  const bool massChanged = readd || mass != b.mass || freeze != b.freezeRotation;

  if (readd && b.inWorld) {
    w.dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  if (massChanged) {
    float m = mass;
    if (kind == Body::Kind::Dynamic && !(std::isfinite(m) && m > 0.0f)) {
      if (readd || mass != b.mass) log::warn("Rigidbody on '", rb->gameObject().name(), "' has mass ", mass, "; using 0.001");
      m = 0.001f;
    }
    // Bullet treats zero inertia as unable to turn, which suits a frozen body.
    btVector3 inertia(0, 0, 0);
    if (kind == Body::Kind::Dynamic && !freeze) {
      // 2/5 m r² with r = 0.5 gives 0.1 m, so mass 10 gets 1 per axis. The real 0.01 radius would
      // give 0.0004, and the slightest torque would spin it wildly.
      if (b.placeholder) inertia = btVector3(1, 1, 1) * (0.1f * m);  // a solid ball of radius 0.5
      else b.body->getCollisionShape()->calculateLocalInertia(m, inertia);
    }
    b.body->setMassProps(kind == Body::Kind::Dynamic ? m : 0.0f, inertia);
    b.body->updateInertiaTensor();
    b.body->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) b.body->setAngularVelocity(btVector3(0, 0, 0));
    // Stores the mass as asked, not the 0.001 put in its place, so a mass of -1 compares equal
    // next step and is not warned about again.
    b.mass = mass;
    b.freezeRotation = freeze;
    // setMassProps marks massless bodies static; say what they really are.
    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kind == Body::Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Body::Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
  }
  if (readd || continuous != b.continuous) {
    if (continuous) {
      btTransform id;
      id.setIdentity();
      btVector3 lo, hi;
      b.body->getCollisionShape()->getAabb(id, lo, hi);
      // Bounds with half extents (1, 0.5, 2) give smallest 0.5: Bullet sweeps once a step moves
      // the body more than 0.25, using a sphere of radius 0.4 that still fits inside the bounds.
      const btVector3 half = (hi - lo) * 0.5f;
      const float smallest = std::min({half.x(), half.y(), half.z()});
      b.body->setCcdMotionThreshold(smallest * 0.5f);
      b.body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
      b.body->setCcdMotionThreshold(0.0f);
      b.body->setCcdSweptSphereRadius(0.0f);
    }
    b.continuous = continuous;
  }
  if (readd) {
    // Gravity and damping are applied by integrateForces, the way game code expects them.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Must come before addRigidBody, which gives a dynamic body the world's gravity unless the
    // flag above is set.
    b.body->setGravity(btVector3(0, 0, 0));
    b.body->setDamping(0.0f, 0.0f);
    // Bullet pairs two bodies only if each one's mask holds the other's group. Static and
    // kinematic bodies share StaticFilter and mask it out.
    int group = btBroadphaseProxy::StaticFilter;
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (b.placeholder) group = mask = 0;  // touches nothing
    else if (kind == Body::Kind::Dynamic) group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
    w.dynamics.addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
    // Bullet stops deriving velocity for a kinematic body that falls asleep.
    if (kind == Body::Kind::Kinematic) b.body->forceActivationState(DISABLE_DEACTIVATION);
    // Forced because setActivationState will not leave DISABLE_DEACTIVATION, which a formerly
    // kinematic body still carries.
    if (kind == Body::Kind::Dynamic) b.body->forceActivationState(ACTIVE_TAG);
    b.kind = kind;
  }
}

void Physics::syncPose(Body& b) {
  if (!b.body) return;
  GameObject* o = b.owner.get();
  if (!o) return;
  const glm::vec3 p = o->transform().position();
  const glm::quat r = o->transform().rotation();
  if (b.hasPose && p == b.poseP && r == b.poseR) return;
  if (!allFinite(p) || !allFinite(r)) {
    if (!b.badPoseReported)
      log::warn("Object '", o->name(), "' was moved to a place that is not a number; physics keeps its last pose");
    b.badPoseReported = true;
    return;
  }
  b.badPoseReported = false;
  // An unrotated object at (0, 5, 0) with centerOfMass (0, -1, 0) puts the body at (0, 4, 0).
  const btTransform t(toBt(r), toBt(p + r * b.centerOfMass));
  b.body->setWorldTransform(t);
  // A teleport, not a motion; kinematic bodies keep the old pose so Bullet derives their velocity.
  if (b.kind != Body::Kind::Kinematic || !b.hasPose) b.body->setInterpolationWorldTransform(t);
  if (b.kind == Body::Kind::Dynamic) b.body->activate(true);
  // World turns off the refresh of all bounds, so Bullet skips inactive bodies; without this a
  // moved static body would be found at its old place.
  if (b.inWorld) world_->dynamics.updateSingleAabb(b.body.get());
  b.hasPose = true;
  b.poseP = p;
  b.poseR = r;
}

void Physics::sync(bool full) {
  World& w = *world_;
  if (full) {
    // A nonzero body id records that the component was live at the last regroup. A mismatch
    // reveals changes nobody announced, such as isTrigger being flipped.
    for (const World::Tracked& t : w.colliders)
      if (colliderLive(static_cast<const Collider*>(t.component.get())) != (t.body != 0)) structureDirty_ = true;
    for (const World::Tracked& t : w.rigidbodies)
      if (rigidbodyLive(static_cast<const Rigidbody*>(t.component.get())) != (t.body != 0)) structureDirty_ = true;
  }
  if (structureDirty_) rebuildStructure();

  for (auto& bp : w.bodies) {
    Body& b = *bp;
    GameObject* owner = b.owner.get();
    if (!owner) continue;
    if (!full) {
      syncPose(b);
      continue;
    }
    // Shapes follow their colliders' fields, scale and place on the body.
    bool reshape = false, moved = false;
    for (Body::Child& ch : b.children) {
      const Collider* c = ch.collider.get();
      if (!c) continue;
      if (!(describeShape(*c, c->transform().lossyScale(), ch.params.kind) == ch.params)) reshape = true;
      glm::vec3 pos;
      glm::quat rot;
      if (!relativeFrame(*c, *owner, pos, rot)) {
        structureDirty_ = true;  // re-parented away: regrouped at the next sync
        continue;
      }
      pos -= b.centerOfMass;
      if (pos != ch.position || rot != ch.rotation) {
        moved = true;
        ch.position = pos;
        ch.rotation = rot;
      }
    }
    // A shape used directly has no child transform to adjust, so even a plain shift needs a
    // rebuild, which may turn it into a compound.
    if (reshape || (moved && !b.compound)) {
      rebuildShape(b);
    } else if (moved) {
      for (std::size_t i = 0; i < b.compoundChildren.size(); ++i)
        b.compound->updateChildTransform(static_cast<int>(i),
                                         childTransform(b.children[static_cast<std::size_t>(b.compoundChildren[i])]));
      if (b.inWorld) w.dynamics.updateSingleAabb(b.body.get());
    }
    // Settings come before the pose: they may rebuild the body and clear hasPose, and syncPose
    // then places it in the same pass.
    applySettings(b, false);
    syncPose(b);
  }
}

void Physics::integrateForces(float dt) {
  for (auto& bp : world_->bodies) {
    Body& b = *bp;
    Rigidbody* rb = b.rigidbody.get();
    if (!b.body || !b.inWorld || !rb) {
      b.stepVelocity = glm::vec3(0.0f);
      continue;
    }
    btRigidBody& body = *b.body;
    const bool pushed = rb->velocitySet_ || rb->angularVelocitySet_;
    glm::vec3 v = rb->velocitySet_ ? rb->velocity_ : toGlm(body.getLinearVelocity());
    glm::vec3 w = rb->angularVelocitySet_ ? rb->angularVelocity_ : toGlm(body.getAngularVelocity());
    // Cleared before the kind check, so a velocity set on a kinematic body is dropped rather than
    // applied later when it turns dynamic.
    rb->velocitySet_ = rb->angularVelocitySet_ = false;
    if (b.kind != Body::Kind::Dynamic) {
      b.stepVelocity = toGlm(body.getLinearVelocity());
      continue;
    }
    // Without this skip, activate() below would wake each sleeping body every step.
    if (!body.isActive() && !pushed) {  // asleep and left alone
      b.stepVelocity = glm::vec3(0.0f);
      continue;
    }
    body.activate(true);
    if (rb->useGravity) v += gravity_ * dt;
    // Dividing cannot reverse the motion: drag 100 at dt 0.02 divides by 3, where multiplying by 1
    // - 2 would flip it.
    v *= 1.0f / (1.0f + safeDrag(rb->drag) * dt);
    w *= 1.0f / (1.0f + safeDrag(rb->angularDrag) * dt);
    if (b.freezeRotation) w = glm::vec3(0.0f);
    body.setLinearVelocity(toBt(v));
    body.setAngularVelocity(toBt(w));
    // Taken before the solver runs, so contact reports get the speed of the impact and not what is
    // left after it.
    b.stepVelocity = v;
  }
}

void Physics::writeBack() {
  for (auto& bp : world_->bodies) {
    Body& b = *bp;
    Rigidbody* rb = b.rigidbody.get();
    GameObject* o = b.owner.get();
    if (!b.body || !b.inWorld || !rb || !o) continue;
    // Sleeping bodies have not moved, so their transforms are left alone.
    if (b.kind == Body::Kind::Dynamic && b.body->isActive()) {
      const btTransform& t = b.body->getWorldTransform();
      Transform& tr = o->transform();
      // A frozen body keeps the exact rotation code gave it.
      const glm::quat r = b.freezeRotation ? tr.rotation() : toGlm(t.getRotation());
      // Undoes the shift in syncPose: a body at (0, 4, 0) with centerOfMass (0, -1, 0) puts the
      // object back at (0, 5, 0).
      tr.setPosition(toGlm(t.getOrigin()) - r * b.centerOfMass);
      if (!b.freezeRotation) tr.setRotation(r);
      // Read back rather than copied from the values just set: rounding in the transform would
      // otherwise look like a move by code, and syncPose would teleport and wake the body.
      b.poseP = tr.position();
      b.poseR = tr.rotation();
      b.hasPose = true;
    }
    rb->velocity_ = toGlm(b.body->getLinearVelocity());
    rb->angularVelocity_ = toGlm(b.body->getAngularVelocity());
  }
}

void Physics::fixedStep(Engine& engine, float dt) {
  attach(engine);
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  sync(true);
  integrateForces(dt);
  // With 0 substeps Bullet advances by exactly dt in one go, with no leftover time and no
  // interpolation.
  world_->dynamics.stepSimulation(dt, 0, dt);
  writeBack();
  // Last, so handlers see the poses and velocities after the step and can destroy objects without
  // disturbing the loops above.
  collectAndDeliverContacts();
}

int Physics::bodyCount() {
  sync(true);
  int n = 0;
  // A static group whose shapes could not be built has a Body but is not in the world, so it is
  // not counted.
  for (const auto& b : world_->bodies) n += b->inWorld ? 1 : 0;
  return n;
}

}  // namespace engine
