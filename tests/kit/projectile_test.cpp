// Projectiles in flight: sweeps that never tunnel, damage and contacts on a
// hit, passing through, lifetime, the four kinds, seeking and its lock, and
// thousands alive at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"
#include "kit/projectile_looks.h"

namespace {

using combat_test::DamageLog;
using engine::GameObject;
using kit::Projectile;
using kit::ProjectileKind;
using kit::ProjectileLauncher;
using physics_test::ContactLog;

// What the shots' own components heard; kept outside them, as a shot is
// gone soon after its hit.
struct Heard {
  engine::Collision collision;
  int listener;  // which component of the shot
};

// A projectile template with `listeners` components that record their contacts in `heard`.
engine::Prefab loggingShot(std::vector<Heard>* heard = nullptr, int listeners = 1) {
  return engine::Prefab([heard, listeners](engine::Scene& s) -> GameObject& {
    GameObject& o = s.createObject("Shot");
    for (int i = 0; i < listeners; ++i)
      o.addComponent<ContactLog>().react = [heard, i](ContactLog&, const engine::Collision& c) {
        if (heard) heard->push_back({c, i});
      };
    return o;
  });
}

class ProjectileTest : public combat_test::CombatFixture {
 protected:
  // A jet at the origin facing +z with a collider round its launcher.
  ProjectileLauncher& jetWithGun(engine::Scene& s) {
    jet_ = &s.createObject("Jet");
    physics_test::addBox(*jet_, {4, 2, 6});
    GameObject& g = s.createObject("Gun", jet_);
    auto& gun = g.addComponent<ProjectileLauncher>();
    gun.projectile = loggingShot();
    gun.fireInterval = 0.0f;
    return gun;
  }
  std::string nextScene() { return "range" + std::to_string(loads_++); }

  GameObject* jet_ = nullptr;
  int loads_ = 0;
};

// Fast rounds against thin walls: each must stop at the wall, never skip it
// between two steps (and never at the shooter's own collider round the muzzle).
TEST_F(ProjectileTest, FastRoundsNeverPassThroughThinTargets) {
  struct Case {
    float speed, radius, thickness;
  } cases[] = {{900, 0.05f, 0.2f}, {3000, 0.0f, 0.05f}, {300, 0.2f, 0.02f}, {6000, 0.1f, 0.1f}};
  for (const Case& c : cases) {
    ProjectileLauncher* gun = nullptr;
    GameObject* wall = nullptr;
    load(nextScene(), [&](engine::Scene& s) {
      gun = &jetWithGun(s);
      gun->speed = c.speed;
      gun->radius = c.radius;
      gun->damage = 7;
      wall = &combat_test::target(s, "Wall", {0, 0, 250}, {20, 20, c.thickness});
    });
    step();
    ASSERT_TRUE(gun->shoot());
    run(1.0);
    const auto& hits = wall->getComponent<DamageLog>()->hits;
    ASSERT_EQ(hits.size(), 1u) << c.speed << " m/s into " << c.thickness << " m";
    EXPECT_EQ(hits[0].amount, 7);
    EXPECT_EQ(hits[0].attacker, jet_) << "the launcher's root is the attacker";
    EXPECT_EQ(scene().find("Shot"), nullptr) << "destroyed on impact";
    EXPECT_TRUE(gun->inFlight().empty());
  }
}

// The hit part's nearest Damageable takes the damage; both sides hear of it
// as a physics contact would tell them: the other side is the body's object
// (a moving jet's root, or a static part itself), the contact names the part.
TEST_F(ProjectileTest, AHitDamagesTheNearestParentThatCanTakeItAndReportsBothSides) {
  for (bool kinematicJet : {false, true}) {
    ProjectileLauncher* gun = nullptr;
    GameObject *enemy = nullptr, *wing = nullptr;
    std::vector<Heard> heard;
    load(nextScene(), [&](engine::Scene& s) {
      gun = &jetWithGun(s);
      gun->projectile = loggingShot(&heard, 2);  // every component of the shot hears it
      enemy = &s.createObject("Enemy");
      enemy->setTag("EnemyJet");
      enemy->transform().setPosition({0, 0, 60});
      enemy->addComponent<DamageLog>();
      enemy->addComponent<ContactLog>();
      if (kinematicJet) enemy->addComponent<engine::Rigidbody>().isKinematic = true;
      wing = &s.createObject("Wing", enemy);
      physics_test::addBox(*wing, {10, 1, 1}, {}, "wing");
      wing->addComponent<ContactLog>();
    });
    step();
    GameObject* shot = gun->shoot();
    ASSERT_TRUE(shot);
    const engine::Ref<GameObject> shotRef(shot);
    step(20);
    GameObject* body = kinematicJet ? enemy : wing;
    const char* what = kinematicJet ? "kinematic jet" : "static parts";
    EXPECT_EQ(enemy->getComponent<DamageLog>()->total(), gun->damage) << what;
    ASSERT_EQ(heard.size(), 2u) << what;
    for (int i = 0; i < 2; ++i) {
      const engine::Collision& c = heard[static_cast<std::size_t>(i)].collision;
      EXPECT_EQ(heard[static_cast<std::size_t>(i)].listener, i);
      EXPECT_EQ(c.other.get(), body) << what;
      EXPECT_EQ(c.otherTag, body->tag()) << what;
      ASSERT_EQ(c.contacts.size(), 1u);
      EXPECT_NEAR(c.contacts[0].point.z, 59.5f, 0.05f) << "on the wing's near face";
      EXPECT_EQ(c.contacts[0].thisTag, "Bullet");
      EXPECT_EQ(c.contacts[0].otherTag, "wing");
      EXPECT_EQ(c.contacts[0].otherCollider.get(), wing->getComponent<engine::BoxCollider>());
    }
    const auto& theirs = body->getComponent<ContactLog>()->hits;
    ASSERT_EQ(theirs.size(), 1u) << what;
    EXPECT_EQ(theirs[0].otherTag, "Bullet");
    EXPECT_EQ(theirs[0].contacts[0].thisTag, "wing");
    EXPECT_FALSE(shotRef) << "destroyed on impact";
  }
}

// A template whose own behaviour decides what a contact means turns the
// kit's destruction off: the shot flies through, reports that object once,
// and strikes what lies behind it.
TEST_F(ProjectileTest, WithoutDestroyOnImpactAShotFliesThroughAndOnlyOnce) {
  ProjectileLauncher* gun = nullptr;
  GameObject *arms = nullptr, *wall = nullptr;
  load(nextScene(), [&](engine::Scene& s) {
    gun = &jetWithGun(s);
    gun->destroyOnImpact = false;
    gun->speed = 100.0f;
    arms = &combat_test::target(s, "Arms", {0, 0, 30}, {10, 10, 4}, "arms");
    wall = &combat_test::target(s, "Wall", {0, 0, 60}, {10, 10, 1});
  });
  step();
  std::vector<Heard> heard;
  gun->projectile = loggingShot(&heard);
  ASSERT_TRUE(gun->shoot());
  run(1.0);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].collision.other.get(), arms);
  EXPECT_EQ(heard[1].collision.other.get(), wall);
  EXPECT_EQ(arms->getComponent<DamageLog>()->hits.size(), 1u);
}

TEST_F(ProjectileTest, AShotThatHitsNothingIsGoneAfterItsLifetime) {
  ProjectileLauncher* gun = nullptr;
  load(nextScene(), [&](engine::Scene& s) {
    gun = &jetWithGun(s);
    gun->lifetime = 0.5f;
  });
  step();
  ASSERT_TRUE(gun->shoot());
  run(0.45);
  EXPECT_NE(scene().find("Shot"), nullptr);
  run(0.1);
  EXPECT_EQ(scene().find("Shot"), nullptr);
}

// The kinds move as their settings say, measured after one second of flight.
TEST_F(ProjectileTest, EachKindFliesItsOwnWay) {
  struct Case {
    const char* name;
    ProjectileKind kind;
    float speed, acceleration, maxSpeed;
    glm::vec3 velocityAfter;  // after 1 s
  } cases[] = {
      {"gun: straight, no gravity", ProjectileKind::Gun, 300, 50, 0, {0, 0, 300}},
      {"rocket: motor up to its top speed", ProjectileKind::Rocket, 100, 60, 140, {0, 0, 140}},
      {"rocket without a cap", ProjectileKind::Rocket, 100, 60, 0, {0, 0, 160}},
      {"bomb: falls", ProjectileKind::Bomb, 20, 60, 0, {0, -9.81f, 20}},
  };
  for (const Case& c : cases) {
    ProjectileLauncher* gun = nullptr;
    load(nextScene(), [&](engine::Scene& s) {
      gun = &jetWithGun(s);
      gun->kind = c.kind;
      gun->speed = c.speed;
      gun->acceleration = c.acceleration;
      gun->maxSpeed = c.maxSpeed;
    });
    step();
    GameObject* shot = gun->shoot();
    ASSERT_TRUE(shot);
    run(1.0);
    const glm::vec3 v = shot->getComponent<Projectile>()->velocity;
    EXPECT_NEAR(glm::length(v - c.velocityAfter), 0.0f, 0.05f * glm::length(c.velocityAfter)) << c.name;
    EXPECT_GT(glm::dot(shot->transform().forward(), glm::normalize(v)), 0.999f) << c.name << ": nose along the path";
  }
}

// A bomb released from a moving aircraft keeps the aircraft's motion and lands ahead.
TEST_F(ProjectileTest, ABombKeepsTheBombersMotionAndFallsOntoTheGround) {
  ProjectileLauncher* bay = nullptr;
  GameObject* ground = nullptr;
  load(nextScene(), [&](engine::Scene& s) {
    ground = &combat_test::target(s, "Ground", {0, -0.5f, 0}, {4000, 1, 4000}, "ground");
    GameObject& bomber = s.createObject("Bomber");
    bomber.transform().setPosition({0, 100, 0});
    bomber.transform().setLocalEulerAngles({90, 0, 0});  // the bay points down
    bay = &bomber.addComponent<ProjectileLauncher>();
    bay->kind = ProjectileKind::Bomb;
    bay->speed = 0.0f;
  });
  std::vector<Heard> heard;
  bay->projectile = loggingShot(&heard);
  // Fly level along +z at 50 m/s, moved by code.
  for (int i = 0; i < 10; ++i) {
    bay->transform().setPosition(bay->transform().position() + glm::vec3(0, 0, 50 * kDt));
    step();
  }
  const float releasedAt = bay->transform().position().z;
  ASSERT_TRUE(bay->shoot());
  run(5.0);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].collision.other.get(), ground);
  // sqrt(2 * 100 / 9.81) = 4.5 s of fall at 50 m/s
  EXPECT_NEAR(heard[0].collision.contacts[0].point.z - releasedAt, 50.0f * 4.52f, 5.0f);
}

TEST_F(ProjectileTest, RocketsLeaveSmokeAndRoundsDoNot) {
  for (ProjectileKind kind : {ProjectileKind::Gun, ProjectileKind::Rocket, ProjectileKind::Seeking}) {
    ProjectileLauncher* gun = nullptr;
    load(nextScene(), [&](engine::Scene& s) {
      gun = &jetWithGun(s);
      gun->kind = kind;
    });
    step();
    ASSERT_TRUE(gun->shoot());
    step(10);
    auto* holder = scene().find("Projectiles");
    ASSERT_TRUE(holder);
    auto* smoke = holder->getComponent<engine::ParticleSystem>();
    const std::size_t puffs = smoke ? smoke->particles().size() : 0;
    EXPECT_EQ(puffs > 0, kind != ProjectileKind::Gun) << int(kind);
  }
}

// Each rocket's smoke is one trail, drawn as a ribbon through its points:
// they run in order from the muzzle to where the rocket is, however far it
// moves in a step, and a rocket that strikes a wall ends its trail there.
TEST_F(ProjectileTest, EachRocketsTrailRunsFromTheMuzzleToTheRocket) {
  ProjectileLauncher* gun = nullptr;
  load(nextScene(), [&](engine::Scene& s) {
    gun = &jetWithGun(s);
    gun->kind = ProjectileKind::Rocket;
    gun->speed = 900.0f;
    gun->lifetime = 1.0f;
    combat_test::target(s, "Wall", {0, 0, 150}, {20, 20, 1});
  });
  step();
  ASSERT_TRUE(gun->shoot());  // into the wall within the first steps
  step(3);
  gun->transform().setLocalEulerAngles({0, 90, 0});  // the second along +x, clear of the wall
  ASSERT_TRUE(gun->shoot());
  step(10);
  auto* smoke = scene().find("Projectiles")->getComponent<engine::ParticleSystem>();
  ASSERT_TRUE(smoke);
  EXPECT_EQ(smoke->shape, engine::ParticleShape::Ribbon);
  std::map<std::uint32_t, std::vector<glm::vec3>> trails;
  for (const engine::Particle& p : smoke->particles()) trails[p.trail].push_back(p.position);
  ASSERT_EQ(trails.size(), 2u);
  const std::vector<glm::vec3>& first = trails.begin()->second;
  const std::vector<glm::vec3>& second = trails.rbegin()->second;
  EXPECT_NEAR(first.front().z, 0.0f, 1e-3f);
  EXPECT_NEAR(first.back().z, 149.5f, 0.6f) << "at the wall's face, not past it";
  EXPECT_NEAR(second.front().x, 0.0f, 1e-3f);
  const GameObject* rocket = scene().find("Shot");
  ASSERT_TRUE(rocket);
  EXPECT_NEAR(second.back().x, rocket->transform().position().x, 1e-3f) << "where the rocket is";
  for (const auto& [axis, trail] : {std::pair{2, first}, std::pair{0, second}})
    for (std::size_t i = 1; i < trail.size(); ++i) EXPECT_GT(trail[i][axis], trail[i - 1][axis]) << axis << " " << i;
}

// A round's tracer never reaches back past the muzzle, where a chase camera
// sits close behind the gun.
TEST_F(ProjectileTest, ATracerLiesAheadOfTheMuzzleFromTheShotOn) {
  ProjectileLauncher* gun = nullptr;
  const kit::TracerLook tracer = kit::makeTracerLook({1, 1, 1, 1}, 14.0f, 0.3f);
  load(nextScene(), [&](engine::Scene& s) {
    gun = &jetWithGun(s);
    gun->projectile = engine::Prefab([tracer](engine::Scene& sc) -> GameObject& {
      GameObject& o = sc.createObject("Round");
      kit::addTracer(o, tracer);
      return o;
    });
  });
  step();
  GameObject* round = gun->shoot();
  ASSERT_TRUE(round);
  const float muzzle = gun->transform().position().z;
  for (int frame = 0; frame < 3; ++frame, step())
    EXPECT_GE(round->getComponent<engine::MeshRenderer>()->bounds().min.z, muzzle - 1e-3f) << "frame " << frame;
}

class SeekingTest : public ProjectileTest {
 protected:
  // A seeking launcher at the origin facing +z; a target off to the side.
  void build(glm::vec3 targetAt, float turnRate = 90.0f) {
    load(nextScene(), [&](engine::Scene& s) {
      gun_ = &jetWithGun(s);
      gun_->kind = ProjectileKind::Seeking;
      gun_->tag = "missile";
      gun_->speed = 100.0f;
      gun_->turnRateDegrees = turnRate;
      target_ = &combat_test::target(s, "Target", targetAt, {4, 4, 4});
    });
    step();
  }
  Projectile& fire() {
    GameObject* shot = gun_->shoot();
    EXPECT_TRUE(shot);
    return *shot->getComponent<Projectile>();
  }
  ProjectileLauncher* gun_ = nullptr;
  GameObject* target_ = nullptr;
};

TEST_F(SeekingTest, SteersOntoATargetInItsConeWithinItsTurnRate) {
  build({60, 0, 150}, 30.0f);
  Projectile& m = fire();
  ASSERT_EQ(m.target.get(), target_);
  EXPECT_TRUE(m.locked());
  glm::vec3 heading = glm::normalize(m.velocity);
  for (int i = 0; i < 10; ++i) {
    step();
    const glm::vec3 now = glm::normalize(m.velocity);
    const float turned = std::acos(std::min(1.0f, glm::dot(heading, now))) * 57.29578f;
    EXPECT_LE(turned, 30.0f * kDt + 0.01f) << "step " << i;
    heading = now;
  }
  run(3.0);
  EXPECT_EQ(target_->getComponent<DamageLog>()->hits.size(), 1u);
}

TEST_F(SeekingTest, ATargetOutsideTheConeIsNotLockedAndTheMissileFliesStraight) {
  build({150, 0, 20});
  Projectile& m = fire();
  EXPECT_FALSE(m.target);
  step(20);
  EXPECT_NEAR(glm::normalize(m.velocity).z, 1.0f, 1e-5f);
}

// The lock breaks for good when the target goes, stops carrying the target
// tag, or the missile itself is re-tagged (decoyed by flares): it flies on as
// it was heading, and no crash for a target destroyed mid-flight.
TEST_F(SeekingTest, TheLockIsLostForGoodWhenTheTargetGoesOrEitherIsRetagged) {
  enum class Break { Destroyed, TargetRetagged, MissileDecoyed };
  for (Break how : {Break::Destroyed, Break::TargetRetagged, Break::MissileDecoyed}) {
    build({40, 0, 200});
    Projectile& m = fire();
    step(5);
    ASSERT_TRUE(m.locked());
    switch (how) {
      case Break::Destroyed: scene().destroy(*target_); break;
      case Break::TargetRetagged: target_->setTag("Untagged"); break;
      case Break::MissileDecoyed: m.gameObject().setTag("Bullet"); break;
    }
    step(1);
    EXPECT_FALSE(m.locked()) << int(how);
    const glm::vec3 heading = glm::normalize(m.velocity);
    if (how == Break::TargetRetagged) target_->setTag("EnemyJet");  // back in the set, but the lock is gone
    step(10);
    EXPECT_GT(glm::dot(glm::normalize(m.velocity), heading), 0.99999f) << int(how) << ": flies on unguided";
    EXPECT_FALSE(m.target) << int(how);
  }
}

TEST_F(ProjectileTest, ThousandsAliveAtOnceFlyHitAndGoWithTheScene) {
  std::vector<ProjectileLauncher*> guns;
  GameObject* wall = nullptr;
  load(nextScene(), [&](engine::Scene& s) {
    for (int i = 0; i < 100; ++i) {  // a battery of 10 x 10 guns
      GameObject& g = s.createObject("Gun");
      g.transform().setPosition({float(i % 10) * 3.0f - 15.0f, float(i / 10) * 3.0f - 15.0f, 0});
      auto& gun = g.addComponent<ProjectileLauncher>();
      gun.projectile = combat_test::bareShot();
      gun.unlimited = true;
      gun.fireInterval = 0.0f;
      gun.speed = 40.0f;
      guns.push_back(&gun);
    }
    wall = &combat_test::target(s, "Wall", {0, 0, 60}, {400, 400, 1});
  });
  step();
  constexpr int kVolleys = 40;
  std::size_t alive = 0;
  for (int v = 0; v < kVolleys; ++v) {
    for (auto* gun : guns) ASSERT_TRUE(gun->shoot());
    step();
  }
  for (auto* gun : guns) alive += gun->inFlight().size();
  EXPECT_EQ(alive, guns.size() * kVolleys) << "all in the air at once";
  run(2.0);
  EXPECT_EQ(wall->getComponent<DamageLog>()->hits.size(), guns.size() * kVolleys);
  for (auto* gun : guns) EXPECT_TRUE(gun->inFlight().empty());
  load(nextScene(), [](engine::Scene& s) { s.createObject("Empty"); });
  step();
}

}  // namespace
