// Hit points: damage, death, the death effect and the enemy-jet kill reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "game/missions/command_sounds.h"
#include "game/missions/hit_points.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::HitPoints;

// The radio, counting what it was asked to say.
class CountingRadio : public game::CommandSounds {
 public:
  // Neither override calls the base, so a requested line is counted but not played, and the radio
  // needs no clips.
  void NicShot() override { ++niceShots; }
  void TargetDestroyed() override { ++targetsDestroyed; }
  int niceShots = 0;
  int targetsDestroyed = 0;
};

// Sits beside HitPoints and records the death calls. The attacker is kept as a raw pointer, so it
// is good for comparing only while that object lives.
class CountingListener : public game::FlightOnDead {
 public:
  void OnDead(GameObject* attacker) override {
    ++calls;
    lastAttacker = attacker;
  }
  int calls = 0;
  GameObject* lastAttacker = nullptr;
};

// Builds one target at a time and judges a hit by its effects outside HitPoints: cash in the
// store, the number of voices for the sound, effects for the wreck, and ref for the target's
// removal. Each build makes a new scene, so a test can run many kills in a loop, while cash and
// effects carry on from one build to the next unless the test resets them.
class HitPointsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    prefs->setFloat(game::keys::kSound, 0.6f);  // as the first run's menu leaves it; absent, effects are silent
    audio = &eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    eng().addSubsystem<engine::Physics>();
  }

  // A target with the given tag and hit points; with a radio on "cva" when asked.
  void build(const std::string& tag, int hitPoints, bool withRadio = true) {
    load("scene" + std::to_string(++scenes_), [&](engine::Scene& s) {
      // Without a radio the pointer is not cleared and still holds the previous scene's radio, so
      // a test must not read it after such a build.
      if (withRadio) {
        GameObject& cva = s.createObject("radio");
        cva.setTag("cva");
        cva.addComponent<engine::AudioSource>().playOnAwake = false;
        radio = &cva.addComponent<CountingRadio>();
      }
      target = &s.createObject("target");
      target->setTag(tag);
      target->transform().setPosition({10, 20, 30});
      hp = &target->addComponent<HitPoints>();
      hp->hitPoints = hitPoints;
      hp->hitSounds = {engine::synth::silence(0.5f)};
      // The prefab is a function that makes the wreck, so counting its runs counts the death
      // effects.
      hp->deathEffect = engine::Prefab([this](engine::Scene& sc) -> GameObject& {
        ++effects;
        return sc.createObject("wreck");
      });
    });
    // target is a raw pointer and dangles once the object is destroyed; ref can still be asked
    // then and turns false.
    ref = *target;
  }

  int cash() const { return prefs->getInt(game::keys::kCash, 0); }

  engine::PrefsStore* prefs = nullptr;
  engine::Audio* audio = nullptr;
  GameObject* target = nullptr;
  engine::Ref<GameObject> ref;
  HitPoints* hp = nullptr;
  CountingRadio* radio = nullptr;
  int effects = 0;
  int scenes_ = 0;
};

TEST_F(HitPointsTest, DamageKillsAtZeroOrLessAndAFinishedObjectIgnoresHits) {
  struct Case {
    const char* what;
    int hitPoints;
    int damage;
    int left;
    bool dies;
    bool sound;
  };
  // The last two rows mark the border: a target that starts at 0 still takes a hit and dies, while
  // one below 0 counts as finished and ignores it. The count is not held at 0, so 10 - 500 leaves
  // -490.
  const Case cases[] = {
      {"10 - 10 is not above 0", 10, 10, 0, true, true},
      {"10 - 9 leaves 1", 10, 9, 1, false, true},
      {"an overkill", 10, 500, -490, true, true},
      {"0 hit points die at the first hit", 0, 1, -1, true, true},
      {"already finished: not even the sound", -1, 5, -1, false, false},
  };
  for (const Case& c : cases) {
    build("Enemy", c.hitPoints);
    effects = 0;
    step();
    // The voices are counted right before and after the hit with no step between, so the sound has
    // to start within applyDamage.
    const int voices = audio->voiceCount();
    hp->applyDamage(c.damage, nullptr);
    EXPECT_EQ(hp->hitPoints, c.left) << c.what;
    EXPECT_EQ(audio->voiceCount() > voices, c.sound) << c.what;
    // The object is removed at the end of the frame, so ref can tell a death only after this step.
    step();
    EXPECT_EQ(!ref, c.dies) << c.what;
    EXPECT_EQ(effects, c.dies ? 1 : 0) << c.what;
  }
}

TEST_F(HitPointsTest, AnEnemyJetKillPays1000AndTheRadioSaysOneOfItsTwoLines) {
  prefs->setInt(game::keys::kCash, 250);
  int niceShots = 0;
  int targetsDestroyed = 0;
  // The line is picked at random. If both were equally likely, twelve kills would miss one of them
  // with a chance of 2 * (1/2)^12, or 1 in 2048.
  for (int kill = 0; kill < 12; ++kill) {
    build("EnemyJet", 30);
    step();
    hp->applyDamage(30, nullptr);
    // Each build brings a new radio with its counts at 0, so the sum must be exactly 1 per kill.
    EXPECT_EQ(radio->niceShots + radio->targetsDestroyed, 1);
    niceShots += radio->niceShots;
    targetsDestroyed += radio->targetsDestroyed;
  }
  EXPECT_EQ(cash(), 250 + 12 * 1000);
  EXPECT_GT(niceShots, 0);
  EXPECT_GT(targetsDestroyed, 0);
}

TEST_F(HitPointsTest, OnlyEnemyJetsPayAndAMissingRadioIsSkipped) {
  build("EnemyBase", 10);
  step();
  hp->applyDamage(10, nullptr);
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(radio->niceShots + radio->targetsDestroyed, 0);

  build("EnemyJet", 10, /*withRadio=*/false);
  step();
  hp->applyDamage(10, nullptr);
  step();
  EXPECT_EQ(cash(), 1000);
  EXPECT_FALSE(ref);
}

TEST_F(HitPointsTest, HitsLandingBeforeTheWreckIsClearedKillOnce) {
  build("EnemyJet", 10);
  step();
  hp->applyDamage(10, nullptr);  // to exactly 0: dead, destroyed at the frame's end
  // The count is 0 now, a value at which an untouched target would still die from a hit. The count
  // alone therefore cannot stop a second reward; the death itself has to be remembered, also for
  // the direct call to die.
  hp->applyDamage(10, nullptr);
  hp->die();
  step();
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(radio->niceShots + radio->targetsDestroyed, 1);
}

TEST_F(HitPointsTest, TheDeathListenerHearsTheAttackerBeforeTheObjectGoes) {
  build("Enemy", 10);
  auto& listener = target->addComponent<CountingListener>();
  GameObject& shooter = scene().createObject("shooter");
  step();
  hp->applyDamage(4, &shooter);
  EXPECT_EQ(listener.calls, 0);
  // 10 - 4 = 6 told the listener nothing; 6 - 6 = 0 does, within this call. The listener can still
  // be read because the target stays until the frame ends.
  hp->applyDamage(6, &shooter);
  EXPECT_EQ(listener.calls, 1);
  EXPECT_EQ(listener.lastAttacker, &shooter);
}

TEST_F(HitPointsTest, ProjectilesFindItFromAChildPart) {
  build("Enemy", 10);
  GameObject& wing = scene().createObject("wing", target);
  step();
  // The search goes through the kit::Damageable interface, as a projectile would not know
  // HitPoints, and climbs from the wing to its parent.
  auto* damageable = wing.getComponentInParent<kit::Damageable>();
  ASSERT_NE(damageable, nullptr);
  damageable->applyDamage(3, nullptr);
  EXPECT_EQ(hp->hitPoints, 7);
}

TEST_F(HitPointsTest, TheWreckAppearsWhereTheObjectDiedAndKeepsItsVelocity) {
  build("Enemy", 10);
  target->transform().setEulerAngles({0, 90, 0});
  auto& body = target->addComponent<engine::Rigidbody>();
  // The step below runs physics, and gravity would pull the target off the position that is
  // compared exactly.
  body.useGravity = false;
  GameObject* wreck = nullptr;
  // Replaces the prefab from build. The wreck needs a Rigidbody of its own to take over the
  // velocity.
  hp->deathEffect = engine::Prefab([&](engine::Scene& s) -> GameObject& {
    wreck = &s.createObject("wreck");
    wreck->addComponent<engine::Rigidbody>();
    return *wreck;
  });
  step();
  // Set after the step, because one frame at 120 would carry the target 2.4 away from the expected
  // spot.
  body.setVelocity({0, 0, 120});
  hp->applyDamage(10, nullptr);
  ASSERT_NE(wreck, nullptr);
  EXPECT_EQ(wreck->transform().position(), glm::vec3(10, 20, 30));
  EXPECT_NEAR(wreck->transform().eulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(wreck->getComponent<engine::Rigidbody>()->velocity(), glm::vec3(0, 0, 120));
}

TEST_F(HitPointsTest, WithoutADeathEffectOrSoundsTheObjectStillDies) {
  build("EnemyJet", 5);
  // An empty prefab and an empty sound list are both allowed: removal and reward must not depend
  // on them.
  hp->deathEffect = {};
  hp->hitSounds.clear();
  step();
  hp->applyDamage(5, nullptr);
  step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(cash(), 1000);
}

}  // namespace
