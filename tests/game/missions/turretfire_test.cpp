// Turrets turn toward the player and fire while it is in range, in front and in sight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/missions/turretfire.h"
#include "kit/projectile_launcher.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::Turretfire;

constexpr int kRounds = 1000;

class TurretTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { eng().addSubsystem<engine::Physics>(); }

  // A turret at the origin facing +z with a 200-unit range and a shot every
  // 0.5 s, and the player at the given world position.
  void build(glm::vec3 player, bool wall = false, bool withWeapon = true) {
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      playerObject = &s.createObject("player");
      playerObject->setTag("Player");
      playerObject->transform().setPosition(player);
      playerCollider = &playerObject->addComponent<engine::SphereCollider>();
      playerCollider->radius = 3.0f;
      if (wall) {
        GameObject& w = s.createObject("wall");
        w.setTag("Scene");
        w.transform().setPosition(player * 0.5f);
        w.addComponent<engine::BoxCollider>().size = {40, 40, 1};
      }
      GameObject& base = s.createObject("turret");
      turret = &base.addComponent<Turretfire>();
      turret->Range = 200;
      turret->delay = 0.5f;
      if (withWeapon) {
        GameObject& gun = s.createObject("gun", &base);
        weapon = &gun.addComponent<kit::ProjectileLauncher>();
        weapon->finite = true;
        weapon->ammunition = weapon->maxAmmunition = kRounds;
        weapon->fireInterval = 0.0f;
        weapon->projectile = engine::Prefab([](engine::Scene& sc) -> GameObject& { return sc.createObject("shell"); });
        turret->weapon = *weapon;
      }
    });
  }
  int shots() const { return kRounds - weapon->ammunition; }

  // The player level with the turret, `degrees` off its aim, `distance` away.
  static glm::vec3 off(float degrees, float distance = 100.0f) {
    return {distance * std::sin(degrees * engine::kDeg2Rad), 0, distance * std::cos(degrees * engine::kDeg2Rad)};
  }

  GameObject* playerObject = nullptr;
  engine::SphereCollider* playerCollider = nullptr;
  Turretfire* turret = nullptr;
  kit::ProjectileLauncher* weapon = nullptr;
  int scenes_ = 0;
};

TEST_F(TurretTest, FiresEveryDelayAtAPlayerInRangeInFrontAndInSight) {
  build(off(0));
  run(1.99);
  EXPECT_TRUE(turret->fire);
  EXPECT_EQ(shots(), 3) << "the first after one delay, then one per delay";
}

TEST_F(TurretTest, FiresOnlyWhenTheAimIsWithinTheCone) {
  // The first step turns the aim by a tenth of the angle; the cone is the
  // dot product 0.9 (25.8 degrees), so 28.5 turns to 25.65 (inside) and 29
  // to 26.1 (outside).
  struct Case {
    const char* what;
    glm::vec3 player;
    bool wall;
    bool fires;
  };
  const Case cases[] = {
      {"ahead", off(0), false, true},
      {"just inside the cone after the turn", off(28.5f), false, true},
      {"just outside the cone after the turn", off(29.0f), false, false},
      {"behind", off(180.0f), false, false},
      {"beyond the range", off(0, 210.0f), false, false},
      {"behind a wall", off(0), true, false},
  };
  for (const Case& c : cases) {
    build(c.player, c.wall);
    turret->delay = 0.0f;
    step();  // start; the physics step of this frame fires when it may
    EXPECT_EQ(shots() > 0, c.fires) << c.what;
  }
}

TEST_F(TurretTest, ASightRayThatHitsNothingKeepsTheLastVerdict) {
  build(off(0));
  run(0.6);
  ASSERT_EQ(shots(), 1);
  playerCollider->setEnabled(false);  // the ray now hits nothing at all
  run(1.0);
  EXPECT_TRUE(turret->fire);
  EXPECT_EQ(shots(), 3);
}

TEST_F(TurretTest, TurnsTowardThePlayer) {
  build(off(90.0f));
  run(1.0);
  const glm::vec3 aim = turret->transform().forward();
  EXPECT_GT(glm::dot(aim, glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(TurretTest, WithoutAWeaponOrAPlayerItFiresNothingAndKeepsRunning) {
  build(off(0), false, /*withWeapon=*/false);
  run(1.0);
  EXPECT_TRUE(turret->fire);
  load("empty", [&](engine::Scene& s) { turret = &s.createObject("turret").addComponent<Turretfire>(); });
  run(1.0);
  EXPECT_FALSE(turret->target);
}

}  // namespace
