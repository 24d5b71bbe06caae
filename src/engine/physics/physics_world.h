// The Bullet side of Physics (internal to physics): the world, and one Body per
// Rigidbody or per object with static colliders.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shapes.h"

namespace engine {

inline std::uint64_t handleKey(const Trackable& t) {
  return (std::uint64_t(t.handleSlot()) << 32) | t.handleGeneration();
}

struct Physics::Body {
  enum class Kind { Static, Kinematic, Dynamic };

  struct Child {
    Ref<Collider> collider;
    ShapeParams params;
    glm::vec3 position{0.0f};  // in the body's frame (centre of mass)
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    BuiltShape built;
  };

  std::uint64_t id = 0;
  Ref<GameObject> owner;
  Ref<Rigidbody> rigidbody;           // empty: static
  std::vector<Ref<Collider>> members;  // the colliders grouped here
  std::vector<Child> children;         // one per member; built.shape is null when it could not be built
  std::unique_ptr<btCompoundShape> compound;  // null when a single shape is used as is
  std::vector<int> compoundChildren;   // compound child index -> children index
  int directChild = -1;                // children index of the shape used as is
  std::unique_ptr<btCollisionShape> placeholder;  // a body without colliders
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;

  // What was last applied to Bullet.
  Kind kind = Kind::Static;
  float mass = 0.0f;
  bool freezeRotation = false;
  bool continuous = false;
  glm::vec3 centerOfMass{0.0f};

  // The object's pose as last written or read by physics: any other value
  // means code moved it.
  bool hasPose = false;
  glm::vec3 poseP{0.0f};
  glm::quat poseR{1.0f, 0.0f, 0.0f, 0.0f};
  bool badPoseReported = false;  // the object's pose is not a number (said once)

  glm::vec3 stepVelocity{0.0f};  // linear velocity entering the step, for contact reports

  const Child* childAt(int partId, int index) const;
};

struct Physics::World {
  // Bullet's default pools hold 4096 contact manifolds and 4096 pair
  // algorithms (4.4 MB, all touched at the start); a scene keeps a few dozen,
  // and past its pool Bullet takes them from the heap.
  static btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  btDefaultCollisionConfiguration config{pools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

  struct Tracked {
    Ref<Component> component;
    std::uint64_t key = 0;   // the component's handle, for trackedKeys
    std::uint64_t body = 0;  // the Body it is part of, 0 when none
  };
  std::vector<Tracked> colliders;
  std::vector<Tracked> rigidbodies;
  std::unordered_set<std::uint64_t> trackedKeys;

  std::vector<std::unique_ptr<Body>> bodies;
  std::unordered_map<std::uint64_t, Body*> bodyByOwner;  // by the owner object's handle

  // Colliders in contact (between their first touch and their separation), by
  // their handles, the one on the body with the lower id first.
  struct ColliderPair {
    std::uint64_t a = 0, b = 0;
    bool operator==(const ColliderPair&) const = default;
  };
  struct ColliderPairHash {
    std::size_t operator()(const ColliderPair& p) const {
      return std::hash<std::uint64_t>{}(p.a * 0x9E3779B97F4A7C15ull ^ p.b);
    }
  };
  std::unordered_set<ColliderPair, ColliderPairHash> touching;

  World() { dynamics.setForceUpdateAllAabbs(false); }
};

inline Physics::Body* bodyOf(const btCollisionObject* o) {
  return o ? static_cast<Physics::Body*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
