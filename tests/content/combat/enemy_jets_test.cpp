// Enemy jets as the builder delivers them: what the weave, the hits, the
// damage smoke and the flares need is there and wired.
#include "content/combat/enemy_jets.h"

#include <gtest/gtest.h>

#include <set>

#include "content/aircraft/aircraft_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/enemy_jet_ai.h"
#include "game/missions/hit_points.h"
#include "kit/path_mover.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// The preferences are opened in memory, so each test begins with an empty store. No render system
// is added, so smoke is judged by whether its object is active, not by its particles.
class EnemyJets : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().addSubsystem<engine::Physics>();
    load("sky", [](engine::Scene&) {});
    looks = content::makeCombatLooks();
  }
  content::CombatLooksPtr looks;
};

TEST_F(EnemyJets, EveryLiveryIsAHostileAirframeWiredForTheFight) {
  std::set<std::string> airframes;
  // Runs one index past each end of the set. For N liveries that builds N + 2 jets, and the first
  // and last must repeat names already in the range.
  for (int i = -1; i <= content::kEnemyLiveryCount; ++i) {
    SCOPED_TRACE(i);
    GameObject& carrier = scene().createObject("carrier");
    // Spacing the carriers 100 apart keeps the jets, all left in the scene, from sitting inside
    // one another.
    carrier.transform().setPosition({0, 400, static_cast<float>(i) * 100.0f});
    const content::EnemyJet e = content::buildEnemyJet(scene(), looks, i, carrier, 70.0f);
    ASSERT_NE(e.jet, nullptr);
    airframes.insert(e.jet->name());
    EXPECT_EQ(e.jet->tag(), "EnemyJet");
    EXPECT_TRUE(e.jet->transform().isChildOf(carrier.transform()));
    EXPECT_NEAR(glm::length(e.jet->transform().localPosition()), 0.0f, 1e-4f) << "the middle of its box";

    auto* hp = e.jet->getComponent<game::HitPoints>();
    ASSERT_NE(hp, nullptr);
    EXPECT_GT(hp->hitPoints, 0);
    EXPECT_TRUE(hp->deathEffect);
    EXPECT_FALSE(hp->hitSounds.empty());

    // Shots find it: a hull box around the model, on a body the physics carries along.
    auto* box = e.jet->getComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->size.x, 5.0f);
    EXPECT_GT(box->size.z, 10.0f);
    auto* body = e.jet->getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Kinematic, because the carrier moves the jet; a body driven by forces would fall away from
    // its parent.
    EXPECT_TRUE(body->isKinematic);

    auto* ai = e.jet->getComponent<game::EnemyJetAI>();
    ASSERT_NE(ai, nullptr);
    // Each lower bound must lie strictly below its upper one, or the weave would have no room on
    // that axis.
    EXPECT_LT(ai->LowerX, ai->UpperX);
    EXPECT_LT(ai->LowerY, ai->UpperY);
    EXPECT_GT(ai->FixedTime, 0.0f);
    ASSERT_TRUE(ai->jet);
    // The parameters are looked up by name, so renaming one in the animator alone shows up here.
    EXPECT_TRUE(ai->jet->hasParameter("Multiroling") && ai->jet->hasParameter("MultirolingN"));

    auto* smoke = e.jet->getComponent<game::smokeActivator>();
    ASSERT_NE(smoke, nullptr);
    ASSERT_TRUE(smoke->DamageSmoke);
    EXPECT_FALSE(smoke->DamageSmoke->activeSelf());
    EXPECT_TRUE(e.flares.burst && e.flares.trail);
  }
  // Fewer names would mean two liveries share an airframe name; more would mean an index outside
  // the set got a jet of its own.
  EXPECT_EQ(airframes.size(), static_cast<std::size_t>(content::kEnemyLiveryCount)) << "indexes wrap onto the set";
}

TEST_F(EnemyJets, LosingAQuarterOfItsHitPointsShowsTheSmokeAndAKillLeavesAWreckFlyingOn) {
  // The only waypoint is 5000 away, over 71 s at 70 a second, so the carrier is still under way
  // throughout the test.
  GameObject& carrier = content::buildPathCarrier(scene(), "carrier", {0, 400, 0}, {{0, 400, 5000}}, 70.0f);
  const content::EnemyJet e = content::buildEnemyJet(scene(), looks, 0, carrier, 70.0f);
  auto* hp = e.jet->getComponent<game::HitPoints>();
  const engine::Ref<GameObject> smoke = e.jet->getComponent<game::smokeActivator>()->DamageSmoke;
  step(5);
  const int full = hp->hitPoints;
  // Integer division rounds down, so this hit never takes more than a quarter, and one point more
  // always does. With 100 hit points, losing 25 keeps the smoke hidden and losing 26 shows it.
  hp->applyDamage(full / 4, nullptr);
  step();
  EXPECT_FALSE(smoke->activeSelf()) << "exactly a quarter is not more than a quarter";
  hp->applyDamage(1, nullptr);
  step();
  EXPECT_TRUE(smoke->activeSelf());

  const engine::Ref<GameObject> jet(e.jet);
  // The full amount on a jet already damaged is more than it has left, so the kill is certain. Its
  // HitPoints go with it, so hp must not be used after the next step.
  hp->applyDamage(full, nullptr);
  step();
  EXPECT_FALSE(jet);
  GameObject* wreck = scene().find("Aircraft wreck");
  ASSERT_NE(wreck, nullptr);
  const float z0 = wreck->transform().find("Burning airframe")->position().z;
  run(1.0);
  // The wreck takes over the carrier's 70 a second; 50 in one second leaves room for slowing.
  EXPECT_GT(wreck->transform().find("Burning airframe")->position().z, z0 + 50.0f);
}

TEST_F(EnemyJets, ACarrierFacesItsFirstWaypointAndFliesThePath) {
  GameObject& carrier =
      content::buildPathCarrier(scene(), "carrier", {0, 100, 0}, {{100, 100, 0}, {100, 100, 100}}, 50.0f, true);
  // The first waypoint lies straight along +x, so facing it makes forward.x 1; a carrier left
  // unturned would give 0.
  EXPECT_NEAR(carrier.transform().forward().x, 1.0f, 1e-4f);
  auto* mover = carrier.getComponent<kit::PathMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->loop);
  // In 2.5 s at 50 a second it covers 125: past the first waypoint at 100 and 25 into the next leg
  // of 100, so exactly one is reached.
  run(2.5);
  EXPECT_EQ(mover->waypointsReached(), 1);
  // No waypoints: it stands where it was put.
  GameObject& idle = content::buildPathCarrier(scene(), "idle", {5, 5, 5}, {}, 50.0f);
  run(1.0);
  // Compared exactly, as nothing may move it at all; a start away from the origin also shows up a
  // reset to zero.
  EXPECT_EQ(idle.transform().position(), glm::vec3(5, 5, 5));
}

}  // namespace
