// Projectiles in flight: hits, damage, contacts, sweeps through thin targets.
#include <gtest/gtest.h>

#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"

namespace {

using combat_test::DamageLog;
using engine::GameObject;
using kit::ProjectileLauncher;

class ProjectileTest : public combat_test::CombatFixture {};

TEST_F(ProjectileTest, AFastRoundHitsAThinTargetAndDamagesIt) {
  GameObject* wall = nullptr;
  ProjectileLauncher* gun = nullptr;
  GameObject* jet = nullptr;
  load("range", [&](engine::Scene& s) {
    jet = &s.createObject("Jet");
    physics_test::addBox(*jet, {2, 2, 2});
    GameObject& g = s.createObject("Gun", jet);
    gun = &g.addComponent<ProjectileLauncher>();
    gun->projectile = combat_test::bareShot();
    gun->speed = 900.0f;
    gun->damage = 7;
    wall = &combat_test::target(s, "Wall", {0, 0, 50}, {20, 20, 0.2f});
  });
  step();
  ASSERT_NE(gun->shoot(), nullptr);
  run(0.5);
  const auto& hits = wall->getComponent<DamageLog>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].amount, 7);
  EXPECT_EQ(hits[0].attacker, jet);
  EXPECT_EQ(scene().find("Shot"), nullptr) << "destroyed on impact";
}

}  // namespace
