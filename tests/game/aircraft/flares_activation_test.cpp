// Flares: the reaction range, the re-tag 2 s later, one reaction per 3 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "game/aircraft/flares_activation.h"
#include "kit/projectile.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::FlaresActivation;

// Exercises FlaresActivation on a jet with two particle emitters, against objects tagged "missile"
// at a chosen distance. build() loads a new scene and steps once, missile() then puts a target in,
// and the next step lets the component notice it; run() carries the clock past the re-tag or the
// end of the reaction. Each build() points jet and flares at the new scene's objects.
class FlaresTest : public testing_support::EngineFixture {
 protected:
  int builds_ = 0;
  FlaresActivation& build() {
    load("flares" + std::to_string(++builds_), [&](engine::Scene& scene) {
      jet = &scene.createObject("jet");
      flares = &jet->addComponent<FlaresActivation>();
      GameObject& burst = scene.createObject("Flares", jet);
      auto& f = burst.addComponent<engine::ParticleSystem>();
      f.playOnAwake = false;
      flares->Flares = f;
      GameObject& second = scene.createObject("Flares2", jet);
      auto& f2 = second.addComponent<engine::ParticleSystem>();
      f2.playOnAwake = false;
      // Five seconds outlasts the time from play() to stopFlares in the one-reaction test, so an
      // emitter found silent there was halted and did not simply run out.
      f2.duration = 5.0f;
      flares->Flares2 = f2;
    });
    step();
    return *flares;
  }
  GameObject& missile(float distance, const std::string& name = "missile") {
    GameObject& m = scene().createObject(name);
    m.setTag("missile");
    m.transform().setPosition({0, 0, distance});
    return m;
  }

  GameObject* jet = nullptr;
  FlaresActivation* flares = nullptr;
};

TEST_F(FlaresTest, AMissileAtExactly75UnitsIsDecoyedTwoSecondsLater) {
  struct Case {
    float distance;
    bool reacts;
  };
  for (const Case& c : {Case{75.0f, true}, Case{75.01f, false}}) {
    build();
    GameObject& m = missile(c.distance);
    step();
    EXPECT_EQ(flares->emit, c.reacts) << c.distance;
    // The two runs bracket the delay: about 1.9 s after the reaction the tag must be untouched,
    // and at about 2.05 s it must have changed.
    run(1.9);
    EXPECT_EQ(m.tag(), "missile") << c.distance;
    run(0.15);
    EXPECT_EQ(m.tag(), c.reacts ? "Bullet" : "missile") << c.distance;
  }
}

TEST_F(FlaresTest, TheReTagDoesNotDependOnTheBurstBeingShownWhichFiresBothEmitters) {
  bool shown = false, notShown = false;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeding before build() also fixes any draw made while the scene starts, so each seed gives
    // the same result on every run.
    eng().random().setSeed(seed);
    build();
    GameObject& m = missile(40);
    step();
    (flares->Flares->isPlaying() ? shown : notShown) = true;
    EXPECT_EQ(flares->Flares2->isPlaying(), flares->Flares->isPlaying()) << "the second emitter fires with the burst";
    run(2.05);
    EXPECT_EQ(m.tag(), "Bullet") << "seed " << seed;
  }
  EXPECT_TRUE(shown && notShown) << "both halves of the coin came up";
}

TEST_F(FlaresTest, AMissileGoneWithinTheTwoSecondsIsSkipped) {
  build();
  GameObject& m = missile(30);
  step();
  // Destroyed one frame into the wait, so the pending re-tag has to cope with a target that no
  // longer exists when its time comes.
  scene().destroy(m);
  run(2.5);
  EXPECT_FALSE(flares->isRoutineRunning("Change"));
  EXPECT_TRUE(scene().findAllWithTag("Bullet").empty());
}

TEST_F(FlaresTest, OneReactionPerThreeSecondsThenTheNextMissileInRange) {
  build();
  GameObject& first = missile(30, "first");
  GameObject& second = missile(50, "second");
  step();
  EXPECT_TRUE(flares->emit);
  run(2.5);
  EXPECT_EQ(first.tag(), "Bullet");
  EXPECT_EQ(second.tag(), "missile") << "handled one at a time even when both came in the same frame";
  // Whether the burst plays is random, so the emitter is started by hand; otherwise the later
  // check that it is not playing could pass without proving anything.
  flares->Flares2->play();
  run(0.4);
  EXPECT_TRUE(flares->emit) << "still blocked just before 3 s";
  int frames = 0;
  // Steps singly to stop on the frame where emit falls; the cap of 10 keeps a reaction that never
  // ends from hanging the test.
  while (flares->emit && frames < 10) {
    step();
    ++frames;
  }
  EXPECT_LE(frames, 4) << "stopFlares ends the reaction 3 s after it began";
  EXPECT_FALSE(flares->Flares2->isPlaying()) << "and pauses the second emitter";
  step();
  EXPECT_TRUE(flares->emit) << "the second missile, still in range, starts the next reaction";
  run(2.05);
  EXPECT_EQ(second.tag(), "Bullet");
}

TEST_F(FlaresTest, TheAircraftsOwnMissilesAreNotIncoming) {
  build();
  // At 5 units it is well inside the 75 unit range, so only its shooter can keep it out.
  GameObject& own = missile(5, "own");
  own.addComponent<kit::Projectile>().shooter = jet;
  step();
  EXPECT_FALSE(flares->emit);
  EXPECT_TRUE(flares->missiles.empty());
  GameObject& enemy = missile(60, "enemy");
  enemy.addComponent<kit::Projectile>().shooter = scene().createObject("turret");
  step();
  EXPECT_TRUE(flares->emit);
}

}  // namespace
