// The test range puts a jet that flies into the ground back where it started.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/slider.h"
#include "game/aircraft/crash_reset.h"
#include "game/aircraft/jet_controller.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::JetController;

// The fixture lays out a range of box colliders and a jet with a throttle, gear, message and
// CrashReset, and each test then flies or places the jet and steps the engine. A crash shows in
// the message, the static Landed flag and the jet's position. Landed outlives the engine, so it is
// cleared before and after each test.
class CrashResetTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().addSubsystem<engine::Physics>();
    JetController::Landed = false;
  }
  void TearDown() override { JetController::Landed = false; }

  // The tag doubles as the object's name. It is what sets ground from runway, which the clearance
  // test depends on.
  void solid(engine::Scene& s, const char* tag, glm::vec3 centre, glm::vec3 size) {
    GameObject& o = s.createObject(tag);
    o.setTag(tag);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().size = size;
  }

  // Flat ground (top at 0) with a hill ahead (z 300..400, up to 80) and a
  // runway slab under the start; the jet cruises north at 50.
  void build(glm::vec3 start) {
    load("range" + std::to_string(++builds_), [&](engine::Scene& s) {
      solid(s, "Scene", {0, -5, 0}, {4000, 10, 4000});
      solid(s, "Scene", {0, 40, 350}, {400, 80, 100});
      // The slab's top is at 1 and it covers z -30 to 30, so a jet at z -100 has only the ground
      // beneath it.
      solid(s, "runway", {0, 0.5f, 0}, {40, 1, 60});
      jet = &s.createObject("jet");
      jet->transform().setPosition(start);
      slider = &s.createObject("throttle").addComponent<engine::Slider>();
      // Well above idle, so a throttle found at its minimum later must have been pulled back by
      // the reset.
      slider->value = 0.7f;
      jc = &jet->addComponent<JetController>();
      jc->AirStart = true;
      jc->sp = 500;
      jc->speedmax = 1000;
      jc->UpperY = 1000;
      jc->Throtle = slider;
      gear = &s.createObject("gear", jet);
      jc->LandGear = *gear;
      message = &s.createObject("message");
      auto& reset = jet->addComponent<game::CrashReset>();
      reset.message = *message;
    });
  }

  int builds_ = 0;
  GameObject* jet = nullptr;
  GameObject* gear = nullptr;
  GameObject* message = nullptr;
  engine::Slider* slider = nullptr;
  JetController* jc = nullptr;
};

TEST_F(CrashResetTest, FlyingIntoAHillStartsAgainLandedAtIdleWithTheGearDown) {
  // A height of 50 is below the hill's top at 80, so level flight is bound to meet it.
  build({0, 50, 0});
  step();
  EXPECT_FALSE(message->activeSelf());
  jc->LandingMechanism();  // gear up, folding
  ASSERT_TRUE(jc->LandngGearup);
  run(0.5);
  // Confirms that the jet really left the start; otherwise being found there later would prove
  // nothing.
  ASSERT_GT(jet->transform().position().z, 20.0f);
  ASSERT_FALSE(JetController::Landed);

  run(3.0);  // 100 units a second: into the hill at about z 300
  EXPECT_TRUE(JetController::Landed);
  EXPECT_LT(jet->transform().position().z, 300.0f) << "put back at the start";
  EXPECT_NEAR(jet->transform().position().y, 50.0f, 1.0f);
  EXPECT_FLOAT_EQ(slider->value, slider->minValue);
  EXPECT_FALSE(jc->LandngGearup);
  run(1.2);
  EXPECT_TRUE(gear->activeSelf()) << "the fold that was under way does not hide the lowered gear";
}

TEST_F(CrashResetTest, TheMessageShowsForAMoment) {
  build({0, 50, 250});  // just short of the hill
  run(0.1);
  jet->transform().setPosition({0, 50, 320});  // inside it
  step();
  EXPECT_TRUE(message->activeSelf());
  // Still shown at 2.4 s and gone by 2.6 s, which pins the display time to about two and a half
  // seconds.
  run(2.4);
  EXPECT_TRUE(message->activeSelf());
  run(0.2);
  EXPECT_FALSE(message->activeSelf());
}

TEST_F(CrashResetTest, OnlyTheGroundWithinTheClearanceCounts) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool crash;
  };
  // The ground's top is at 0, so 1.05 and 0.95 bracket a clearance of 1. At 1.1 the jet is only
  // 0.1 above the slab and does not crash, because the runway does not count. At 0.5 it is inside
  // the slab but within reach of the ground below.
  const Case cases[] = {
      {"just over the runway", {0, 1.1f, -20}, false},
      {"over the ground, just clear", {0, 1.05f, -100}, false},
      {"over the ground, touching", {0, 0.95f, -100}, true},
      {"dived through the runway", {0, 0.5f, -20}, true},
  };
  for (const Case& c : cases) {
    build(c.at);
    // Without speed the jet keeps the height under test, which matters when cases differ by a
    // tenth of a unit.
    jc->sp = 0;
    step();
    // Placed again because the first step may already have moved it.
    jet->transform().setPosition(c.at);
    step();
    EXPECT_EQ(message->activeSelf(), c.crash) << c.what;
  }
}

}  // namespace
