// The projectile's impact behaviour (Bullet) and the automatic bomb release (bombing).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "game/aircraft/bombing.h"
#include "game/aircraft/bullet.h"
#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"

namespace {

using engine::GameObject;
using kit::ProjectileLauncher;

// Fires real rounds and drops real bombs in small scenes, then judges the behaviours by what is
// left: the shot, its explosion, the target, its damage log and the ammunition count. Each build()
// loads a scene under a new name, so one test can run several cases. Shots and explosions are
// looked up by name, because they come and go while the scene runs.
class BulletTest : public combat_test::CombatFixture {
 protected:
  int builds_ = 0;
  // A gun at the origin firing along +z rounds that carry Bullet, and what stands in their way.
  void build(const std::function<void(engine::Scene&)>& targets) {
    load("bullets" + std::to_string(++builds_), [&](engine::Scene& s) {
      GameObject& g = s.createObject("Gun");
      gun = &g.addComponent<ProjectileLauncher>();
      gun->speed = 200.0f;
      gun->lifetime = 20.0f;  // Bullet's own 5 s are what ends an unhit round
      gun->projectile = engine::Prefab([](engine::Scene& sc) -> GameObject& {
        GameObject& shot = sc.createObject("Shot");
        shot.addComponent<game::Bullet>().miniExplosion =
            engine::Prefab([](engine::Scene& e) -> GameObject& { return e.createObject("Boom"); });
        return shot;
      });
      targets(s);
    });
    step();
  }
  // The box is 1 deep, so its near face, where a round strikes, lies at z - 0.5.
  static GameObject& box(engine::Scene& s, const std::string& name, const std::string& tag, float z) {
    return combat_test::target(s, name, {0, 0, z}, {10, 10, 1}, tag);
  }

  ProjectileLauncher* gun = nullptr;
};

TEST_F(BulletTest, AnImpactLeavesASmallExplosionForOneSecondAndUsesTheRoundUp) {
  struct Case {
    const char* tag;
    bool targetDestroyed;
  };
  for (const Case& c : {Case{"EnemyJet", false}, Case{"cub", true}}) {
    GameObject* target = nullptr;
    build([&](engine::Scene& s) { target = &box(s, "Target", c.tag, 30); });
    // The Ref reads as null once the target is destroyed, while the raw pointer would dangle; the
    // checks below must go through hit.
    engine::Ref<GameObject> hit = target;
    ASSERT_NE(gun->shoot(), nullptr);
    // At 200 units a second the face at 29.5 is reached after about 0.15 s. The explosion is
    // therefore still there at 0.3 s and more than a second old at 1.3 s.
    run(0.3);
    EXPECT_EQ(scene().find("Shot"), nullptr) << c.tag;
    GameObject* boom = scene().find("Boom");
    ASSERT_NE(boom, nullptr) << c.tag;
    EXPECT_NEAR(boom->transform().position().z, 29.5f, 0.3f) << "at the first contact point";
    EXPECT_EQ(hit.get() == nullptr, c.targetDestroyed) << c.tag;
    EXPECT_EQ(hit ? hit->getComponent<combat_test::DamageLog>()->hits.size() : 0u, c.targetDestroyed ? 0u : 1u) << "the kit still deals the damage";
    run(1.0);
    EXPECT_EQ(scene().find("Boom"), nullptr) << "the explosion goes a second later";
  }
}

TEST_F(BulletTest, ARoundFliesOnThroughArmsAndStrikesWhatIsBehind) {
  GameObject* wall = nullptr;
  build([&](engine::Scene& s) {
    box(s, "Arms", "arms", 20);
    wall = &box(s, "Wall", "Untagged", 40);
  });
  ASSERT_NE(gun->shoot(), nullptr);
  // In 0.15 s the round covers about 30 units: past Arms at 20, short of the wall's face at 39.5.
  // The next 0.2 s would take it to 70, so it must have met the wall by then.
  run(0.15);
  EXPECT_NE(scene().find("Shot"), nullptr) << "not consumed by arms";
  EXPECT_EQ(scene().find("Boom"), nullptr);
  run(0.2);
  EXPECT_EQ(scene().find("Shot"), nullptr);
  ASSERT_NE(scene().find("Boom"), nullptr);
  EXPECT_NEAR(scene().find("Boom")->transform().position().z, 39.5f, 0.3f);
  EXPECT_EQ(wall->getComponent<combat_test::DamageLog>()->hits.size(), 1u);
}

TEST_F(BulletTest, AnUnhitRoundGoesAfterFiveSeconds) {
  build([](engine::Scene&) {});
  ASSERT_NE(gun->shoot(), nullptr);
  // The two runs bracket the five seconds, at 4.9 and 5.1. The launcher's lifetime of 20 s is too
  // long to be what removes the round.
  run(4.9);
  EXPECT_NE(scene().find("Shot"), nullptr);
  run(0.2);
  EXPECT_EQ(scene().find("Shot"), nullptr);
  EXPECT_EQ(scene().find("Boom"), nullptr) << "no explosion without an impact";
}

// Hangs a bomb launcher and the bombing behaviour under a jet above a single slab. The slab's tag
// is what differs between cases, so a change in ammunition can be put down to the tag.
class BombingTest : public combat_test::CombatFixture {
 protected:
  int builds_ = 0;
  // A bomber at height 50 looking straight down at a slab carrying the tag.
  void build(const std::string& groundTag) {
    load("bombing" + std::to_string(++builds_), [&](engine::Scene& s) {
      GameObject& jet = s.createObject("jet");
      jet.transform().setPosition({0, 50, 0});
      physics_test::addBox(jet, {4, 4, 4});  // the ray starts inside the jet's own collider
      GameObject& bay = s.createObject("bay", &jet);
      bay.transform().setLocalEulerAngles({90, 0, 0});  // nose down
      bombs = &bay.addComponent<ProjectileLauncher>();
      bombs->kind = kit::ProjectileKind::Bomb;
      bombs->projectile = combat_test::bareShot();
      bombs->ammunition = bombs->maxAmmunition = 100;
      // No interval of the launcher's own, so the pace of the drops is set by the bombing
      // behaviour and not by the weapon.
      bombs->fireInterval = 0.0f;
      bay.addComponent<game::bombing>().bbb = *bombs;
      GameObject& ground = physics_test::staticBox(s, "ground", {0, 0, 0}, {200, 1, 200});
      ground.setTag(groundTag);
    });
  }
  ProjectileLauncher* bombs = nullptr;
};

TEST_F(BombingTest, BombsDropOnlyOverGround) {
  struct Case {
    const char* tag;
    bool drops;
  };
  for (const Case& c : {Case{"ground", true}, Case{"runway", false}}) {
    build(c.tag);
    // Long enough for a release even after the longest delay of 2 s. For the runway, the same time
    // with a full count shows that nothing was dropped.
    run(4.0);
    EXPECT_EQ(bombs->ammunition < 100, c.drops) << c.tag;
    if (c.drops) {
      EXPECT_GE(bombs->ammunition, 100 - 6) << "one release per second at most, each after 0 to 2 s";
    }
  }
}

}  // namespace
