// What a player projectile does on contact: the hit and miss marker, the
// per-hit cash bonus; and the self-destruct timer of short-lived objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/missions/auto_destroy.h"
#include "game/missions/collision_cash_checker.h"
#include "game/missions/command_sounds.h"
#include "game/missions/hit_markers.h"
#include "game/missions/hit_points.h"
#include "game/shell/pref_keys.h"
#include "kit/projectile_launcher.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Stands in for the radio and counts the calls in place of the base class's own response, so a
// test can read how often a miss reached it.
class CountingRadio : public game::CommandSounds {
 public:
  void CleaUpMindd() override { ++clearUps; }
  int clearUps = 0;
};

// A contact with an object of the given tag, as a projectile's sweep reports it.
engine::Collision contactWith(GameObject& other) {
  // The tag goes into both the collision and its single contact point, so a receiver that reads
  // either one sees the same object. Position and normal keep their defaults.
  engine::Collision c;
  c.other = other;
  c.otherTag = other.tag();
  engine::ContactPoint point;
  point.otherTag = other.tag();
  c.contacts.push_back(point);
  return c;
}

// Most tests here hand a made-up contact straight to a component through Dispatch::collision, then
// run time on and look at the marker image, the radio's count or the saved cash. Only the last
// test adds physics and lets a launched round find its own contacts.
class ProjectileHitsTest : public testing_support::EngineFixture {
 protected:
  // Runs before each test, so every one starts with its own store, and audio is there before
  // build() adds a source.
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
  }

  // An enemy jet, a ground target, the radio and (when asked) the marker.
  void build(bool withMarker = true) {
    load("range", [&](engine::Scene& s) {
      enemyJet = &s.createObject("jet");
      enemyJet->setTag("EnemyJet");
      building = &s.createObject("hangar");
      building->setTag("EnemyBase");
      GameObject& cva = s.createObject("radio");
      cva.setTag("cva");
      cva.addComponent<engine::AudioSource>().playOnAwake = false;
      radio = &cva.addComponent<CountingRadio>();
      if (withMarker) {
        GameObject& marker = s.createObject("marker");
        marker.setTag("HitTex");
        image = &marker.addComponent<engine::Image>();
        // The marker starts hidden, so finding it enabled later proves that a round raised it.
        image->setEnabled(false);
        marker.addComponent<game::HitTexof>();
      }
    });
  }

  // Makes a round that has only the marker component and does not fly. It needs build() first, and
  // unless a test reports a contact with an enemy jet the round ends as a miss.
  game::HittexOn& fire() {
    GameObject& round = scene().createObject("round");
    auto& h = round.addComponent<game::HittexOn>();
    h.hit = hitSprite;
    h.mis = missSprite;
    return h;
  }

  engine::PrefsStore* prefs = nullptr;
  GameObject* enemyJet = nullptr;
  GameObject* building = nullptr;
  CountingRadio* radio = nullptr;
  engine::Image* image = nullptr;
  // Two separate textures, compared by pointer, tell a hit from a miss; what they contain does not
  // matter.
  engine::TexturePtr hitSprite = std::make_shared<engine::Texture>(1, 1, "hit");
  engine::TexturePtr missSprite = std::make_shared<engine::Texture>(1, 1, "miss");
};

TEST_F(ProjectileHitsTest, AHitRaisesTheHitMarkerForASecondAndNoMissFollows) {
  build();
  game::HittexOn& round = fire();
  step();
  engine::Dispatch::collision(round, contactWith(*enemyJet));
  EXPECT_TRUE(round.chk);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite, hitSprite);
  // Counted from the hit, the checks fall at 0.9 s (shown), 1.1 s (hidden) and 2.1 s. The last is
  // past the miss check, which must not raise the marker again.
  run(0.9);
  EXPECT_TRUE(image->enabled());
  run(0.2);
  EXPECT_FALSE(image->enabled()) << "the marker hides 1 s after it was raised";
  run(1.0);  // past the 1.5 s miss check
  EXPECT_FALSE(image->enabled());
}

TEST_F(ProjectileHitsTest, AMissShowsTheMissMarkerAfterOneAndAHalfSeconds) {
  build();
  game::HittexOn& round = fire();
  step();
  engine::Dispatch::collision(round, contactWith(*building));  // not an enemy jet: still a miss
  EXPECT_FALSE(image->enabled());
  // 1.45 s is just short of the check and 1.55 s just past it. The marker then has its own second,
  // which is over by 2.55 s.
  run(1.45);
  EXPECT_FALSE(image->enabled());
  run(0.1);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite, missSprite);
  run(1.0);
  EXPECT_FALSE(image->enabled());
}

TEST_F(ProjectileHitsTest, AProjectileGoneBeforeTheCheckRaisesNoMiss) {
  build();
  game::HittexOn& round = fire();
  step();
  run(1.0);
  // The round goes at about 1 s, before its check at 1.5 s. The second run takes the clock to
  // about 2 s, when a check that outlived its round would have shown.
  scene().destroy(round.gameObject());
  run(1.0);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(radio->clearUps, 0);
}

TEST_F(ProjectileHitsTest, OneMissInThreeHasTheRadioClearThePilotsMind) {
  build();
  constexpr int kShots = 90;
  for (int i = 0; i < kShots; ++i) fire();
  // All 90 rounds reach their check within this one run. One in three gives about 30 calls, and
  // the limits of 15 and 45 lie more than three standard deviations away if the draws are
  // independent, so chance should hardly ever fail the test.
  run(1.6);
  EXPECT_GT(radio->clearUps, kShots / 6);
  EXPECT_LT(radio->clearUps, kShots / 2);
}

TEST_F(ProjectileHitsTest, WithoutAMarkerHitsAreStillCountedAndMissesAreSilent) {
  build(/*withMarker=*/false);
  game::HittexOn& hitting = fire();
  // This second round gets no contact, so it is the one that reaches the miss check while no
  // marker exists.
  fire();
  step();
  engine::Dispatch::collision(hitting, contactWith(*enemyJet));
  EXPECT_TRUE(hitting.chk);
  run(2.0);
  EXPECT_EQ(radio->clearUps, 0);
}

TEST_F(ProjectileHitsTest, TheCashBonusIsPaidOnceForTheFirstEnemyJetContact) {
  build();
  prefs->setInt(game::keys::kCash, 100);
  GameObject& round = scene().createObject("round");
  auto& checker = round.addComponent<game::CollisionCashChecker>();
  checker.Amount = 50;
  step();
  // The hangar comes first to show that a wrong tag neither pays nor uses up the bonus. Of the two
  // jet contacts only the first pays: 100 + 50 = 150, not 200.
  engine::Dispatch::collision(checker, contactWith(*building));
  EXPECT_FALSE(checker.chk);
  EXPECT_EQ(prefs->getInt(game::keys::kCash), 100);
  engine::Dispatch::collision(checker, contactWith(*enemyJet));
  engine::Dispatch::collision(checker, contactWith(*enemyJet));
  EXPECT_TRUE(checker.chk);
  EXPECT_EQ(prefs->getInt(game::keys::kCash), 150);
}

TEST_F(ProjectileHitsTest, AutoDestroyEndsTheObjectOnceItsTimeIsBelowZero) {
  build();
  GameObject& spark = scene().createObject("spark");
  spark.addComponent<game::AutoDestroy>().time = 0.5f;
  // The reference turns false when the object is destroyed, so it can still be asked after the
  // spark has gone.
  const engine::Ref<GameObject> ref(spark);
  run(0.47);
  EXPECT_TRUE(ref);
  // The total is now 0.53 s, past the 0.5 s limit, where 0.47 s was still short of it.
  run(0.06);
  EXPECT_FALSE(ref);
}

TEST_F(ProjectileHitsTest, AKitRoundThroughTwoEnemyJetsKillsBothAndPaysItsBonusOnce) {
  eng().addSubsystem<engine::Physics>();
  build();
  std::vector<engine::Ref<GameObject>> jets;
  // Both jets stand on the z axis ahead of the gun at the origin, so one straight shot passes
  // through them in turn. The jet from build() has no collider and takes no part.
  for (float z : {60.0f, 90.0f}) {
    GameObject& jet = scene().createObject("enemy");
    jet.setTag("EnemyJet");
    jet.transform().setPosition({0, 0, z});
    jet.addComponent<engine::BoxCollider>().size = {8, 4, 8};
    // Equal to the launcher's damage, so one hit is enough to kill.
    jet.addComponent<game::HitPoints>().hitPoints = 10;
    jets.emplace_back(jet);
  }
  GameObject& gun = scene().createObject("gun");
  auto& launcher = gun.addComponent<kit::ProjectileLauncher>();
  launcher.damage = 10;
  launcher.destroyOnImpact = false;  // a round that flies on through what it hits
  // Builds the round at the time of the shot, with the bonus and the marker on the same object, so
  // both receive the same contacts.
  launcher.projectile = engine::Prefab([this](engine::Scene& s) -> GameObject& {
    GameObject& round = s.createObject("round");
    round.addComponent<game::CollisionCashChecker>().Amount = 50;
    auto& marker = round.addComponent<game::HittexOn>();
    marker.hit = hitSprite;
    marker.mis = missSprite;
    return round;
  });
  step();
  ASSERT_NE(launcher.shoot(), nullptr);
  run(0.5);
  for (const auto& jet : jets) EXPECT_FALSE(jet);
  // Two kills at 1000 each and one bonus of 50 make 2050; a bonus for each jet would make 2100.
  EXPECT_EQ(prefs->getInt(game::keys::kCash), 2 * 1000 + 50);
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite, hitSprite);
}

}  // namespace
