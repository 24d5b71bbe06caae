// A headless engine with physics, and the pieces combat tests build on: a
// target that records the damage it takes, a simple projectile template.
#pragma once
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/physics/physics_fixture.h"
#include "kit/damageable.h"

namespace combat_test {

class DamageLog : public engine::Component, public kit::Damageable {
 public:
  struct Hit {
    int amount;
    engine::GameObject* attacker;
  };
  std::vector<Hit> hits;
  int total() const {
    int sum = 0;
    for (const Hit& h : hits) sum += h.amount;
    return sum;
  }
  void applyDamage(int amount, engine::GameObject* attacker) override { hits.push_back({amount, attacker}); }
};

// A bare projectile: one object, named "Shot", nothing drawn.
inline engine::Prefab bareShot() {
  return engine::Prefab([](engine::Scene& s) -> engine::GameObject& { return s.createObject("Shot"); });
}

// A box target with a DamageLog, centred at position.
inline engine::GameObject& target(engine::Scene& s, const std::string& name, glm::vec3 position, glm::vec3 size,
                                  const std::string& tag = "EnemyJet") {
  engine::GameObject& o = s.createObject(name);
  o.setTag(tag);
  o.transform().setPosition(position);
  physics_test::addBox(o, size);
  o.addComponent<DamageLog>();
  return o;
}

using CombatFixture = physics_test::PhysicsFixture;

}  // namespace combat_test
