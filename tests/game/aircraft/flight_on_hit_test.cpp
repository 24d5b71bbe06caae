// Ground contact of the free-flight jet: landing, hard landings, grass and
// body hits; and the engine switch.
#include "game/aircraft/flight_on_hit.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "game/aircraft/engine_controller.h"
#include "game/aircraft/jet_controller.h"
#include "game/missions/hit_points.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::JetController;

// Checks what a ground contact does to the jet without running physics: touch() sets the
// controller's speed, builds a collision with one contact point and dispatches it straight to
// FlightOnHit1. The outcome is read from the static JetController::Landed, the hit points lost and
// whether the screech plays. Landed is shared by all jets, so it is cleared before and after each
// test. The last test uses the same jet to check the engine switch.
class FlightOnHitTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    audio = &eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    load("Scene1d", [this](engine::Scene& s) {
      jet = &s.createObject("jet");
      jet->setTag("Player");
      jetController = &jet->addComponent<JetController>();
      hp = &jet->addComponent<game::HitPoints>();
      // damageTaken() subtracts from this same 1000, so a test that refills the hit points must
      // use the same number.
      hp->hitPoints = 1000;
      contact = &jet->addComponent<game::FlightOnHit1>();
      auto& screech = s.createObject("screech").addComponent<engine::AudioSource>();
      screech.playOnAwake = false;
      // The tests only ask whether the source is playing, so half a second of silence is enough of
      // a clip.
      screech.clip = engine::synth::silence(0.5f);
      contact->TyreCreekSound = screech;
      ground = &s.createObject("ground");
      ground->setTag("Scene");
    });
    step();
    jetController->setEnabled(false);  // the test sets the speed and place itself
    // Cleared after the step, because the controller was still enabled during it and may have
    // written the flag.
    JetController::Landed = false;
  }
  void TearDown() override { JetController::Landed = false; }

  // One contact point: which part of the jet touched, the other collider's tag
  // and the tag of the object hit.
  void touch(const char* part, const char* otherCollider, const char* otherObject, float speed) {
    // The speed has to be in place before the dispatch, since the contact is judged by the
    // controller's sp at that moment.
    jetController->sp = speed;
    engine::Collision c;
    c.other = *ground;
    // The tag comes from the case, not from the ground object, which keeps its "Scene" tag
    // throughout; a runway can so be played by the same object.
    c.otherTag = otherObject;
    engine::ContactPoint p;
    p.thisTag = part;
    p.otherTag = otherCollider;
    c.contacts.push_back(p);
    engine::Dispatch::collision(*contact, c);
  }
  int damageTaken() const { return 1000 - hp->hitPoints; }

  engine::Audio* audio = nullptr;
  GameObject* jet = nullptr;
  GameObject* ground = nullptr;
  JetController* jetController = nullptr;
  game::HitPoints* hp = nullptr;
  game::FlightOnHit1* contact = nullptr;
};

TEST_F(FlightOnHitTest, WhatEachContactDoesToTheJet) {
  struct Case {
    const char* what;
    const char* part;
    const char* otherCollider;
    const char* otherObject;
    float speed;
    bool landed;
    int damage;
  };
  // Speed and surface count separately for the tyres: 299 on a runway lands unhurt, 350 costs 100
  // points without landing, and 100 on the grass both lands and costs 100.
  const Case cases[] = {
      {"a slow touchdown on a runway lands", "Tires", "runway", "runway", 299, true, 0},
      {"exactly 300 neither lands nor hurts", "Tires", "runway", "runway", 300, false, 0},
      {"too fast hurts", "Tires", "runway", "runway", 350, false, 100},
      {"slow on the grass lands and hurts", "Tires", "Scene", "Scene", 100, true, 100},
      {"the body on a dangerous object hurts", "Player", "Scene", "Scene", 500, false, 100},
      {"the body on a runway does not", "Player", "runway", "runway", 500, false, 0},
  };
  for (const Case& c : cases) {
    hp->hitPoints = 1000;
    // chk and pchk carry over from one contact to the next, so without this reset a case would be
    // judged as a follow-up to the one before it.
    contact->chk = contact->pchk = false;
    JetController::Landed = false;
    touch(c.part, c.otherCollider, c.otherObject, c.speed);
    EXPECT_EQ(JetController::Landed, c.landed) << c.what;
    EXPECT_EQ(damageTaken(), c.damage) << c.what;
  }
}

TEST_F(FlightOnHitTest, AfterASlowTouchdownTheWheelsMayTouchFastUntilTheJetClimbs) {
  touch("Tires", "runway", "runway", 200);
  touch("Tires", "runway", "runway", 450);  // bouncing along the runway
  EXPECT_EQ(damageTaken(), 0);
  jet->transform().setPosition({0, 50, 0});
  // The climb is noticed while a frame runs, so the jet must be at height for a step; moving it up
  // and straight back down would leave the earlier touchdown in force.
  step();
  jet->transform().setPosition({0, 0, 0});
  touch("Tires", "runway", "runway", 450);
  EXPECT_EQ(damageTaken(), 100);
}

TEST_F(FlightOnHitTest, TheScreechIsSilentAtFirstAndPlaysOncePerTouchdown) {
  touch("Tires", "runway", "runway", 200);  // within the first 2 s: silent
  EXPECT_FALSE(contact->TyreCreekSound->isPlaying());
  // Gets past the silent first 2 s; with pchk cleared below, the next contact counts as a new
  // touchdown although the jet never left the ground.
  run(2.5);
  contact->pchk = false;
  touch("Tires", "runway", "runway", 200);
  EXPECT_TRUE(contact->TyreCreekSound->isPlaying());
  // Stopped by hand so that a source playing after the next touch could only have been started by
  // that touch.
  contact->TyreCreekSound->stop();
  touch("Tires", "runway", "runway", 150);  // still down: no second screech
  EXPECT_FALSE(contact->TyreCreekSound->isPlaying());
}

TEST_F(FlightOnHitTest, TheEngineSwitchPressedTwiceRestoresEveryPart) {
  auto& sw = scene().createObject("EngineButton").addComponent<game::EngineController>();
  GameObject* parts[] = {&scene().createObject("slider"), &scene().createObject("brake"),
                         &scene().createObject("exhaust"), &scene().createObject("trail1"),
                         &scene().createObject("trail2")};
  sw.slider = *parts[0];
  sw.Brake = *parts[1];
  sw.EngineThrust = *parts[2];
  sw.WingLine1 = *parts[3];
  sw.WingLine2 = *parts[4];
  sw.jc = jetController;
  // SetUp switched the controller off; it must be on here, or the first press would have nothing
  // to turn off and the second nothing to restore.
  jetController->setEnabled(true);
  sw.Engine();
  for (GameObject* part : parts) EXPECT_FALSE(part->activeSelf()) << part->name();
  EXPECT_FALSE(jetController->enabled());
  sw.Engine();
  for (GameObject* part : parts) EXPECT_TRUE(part->activeSelf()) << part->name();
  EXPECT_TRUE(jetController->enabled());
}

}  // namespace
