// A headless engine with physics, and helpers to build bodies in scenes.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Remembers every contact report its object receives; optionally reacts.
class ContactLog : public engine::Component {
 public:
  std::vector<engine::Collision> hits;
  std::function<void(ContactLog&, const engine::Collision&)> react;

 protected:
  void onCollision(const engine::Collision& c) override {
    // Stored before reacting, so a reaction that destroys objects still finds its report recorded.
    hits.push_back(c);
    if (react) react(*this, c);
  }
};

// Returns the collider so that a test can adjust it or compare its address with the one in a
// report.
inline engine::BoxCollider& addBox(engine::GameObject& o, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f),
                                   std::string tag = "") {
  auto& box = o.addComponent<engine::BoxCollider>();
  box.size = size;
  box.center = center;
  box.tag = std::move(tag);
  return box;
}

// Gets no Rigidbody, which is what makes it static.
inline engine::GameObject& staticBox(engine::Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size) {
  engine::GameObject& o = s.createObject(name);
  o.transform().setPosition(position);
  addBox(o, size);
  return o;
}

// Returns the Rigidbody rather than the collider, so callers can go on to set gravity, drag or
// velocity.
inline engine::Rigidbody& ball(engine::GameObject& o, float radius, glm::vec3 position) {
  o.transform().setPosition(position);
  o.addComponent<engine::SphereCollider>().radius = radius;
  return o.addComponent<engine::Rigidbody>();
}

class PhysicsFixture : public testing_support::EngineFixture {
 protected:
  // The base class is built first, so eng() can be used here, and physics is in place before a
  // test body loads its scene.
  PhysicsFixture() : physics_(eng().addSubsystem<engine::Physics>()) {}
  engine::Physics& physics() { return physics_; }

  // Steps until pred holds or frames run out; returns whether it held.
  bool stepUntil(const std::function<bool()>& pred, int frames) {
    // The predicate is tested after each step, so one frame runs even if it already holds, and
    // with frames at 0 it is not tested.
    for (int i = 0; i < frames; ++i) {
      step();
      if (pred()) return true;
    }
    return false;
  }

 private:
  engine::Physics& physics_;
};

}  // namespace physics_test
