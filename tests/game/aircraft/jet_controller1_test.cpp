// Framed flight: the box's bounds, the attitude, and the random rolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/math/mathf.h"
#include "game/aircraft/jet_controller1.h"
#include "kit/tilt_calibrator.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/roll_animator.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::JetController1;

// Checks how JetController1 moves a jet inside a box in its carrier's local space, turns input
// into attitude, and starts and ends rolls. build() makes the carrier, jet, model and control
// surfaces, steer() sets the device axes, and a step lets the controller act on them. Results are
// read from the local position, from rot and input, and from the animator's two roll flags. These
// bounds are given to the controller and also used for the expected values, so both change
// together.
constexpr float kLowerX = -20, kUpperX = 20, kLowerY = -10, kUpperY = 10;

class JetController1Test : public testing_support::EngineFixture {
 protected:
  int builds_ = 0;
  void SetUp() override { eng().setInputSource(&feed); }

  // A jet inside a carrier, at a local position of the carrier's space.
  JetController1& build(glm::vec3 local, const std::string& tag = "Player") {
    load("frame" + std::to_string(++builds_), [&, tag](engine::Scene& scene) {
      GameObject& carrier = scene.createObject("Carrier");
      // The carrier stands far outside the box's numbers, for example at height 300 against an
      // upper bound of 10, so limits applied to world instead of local positions would show at
      // once.
      carrier.transform().setPosition({100, 300, 50});
      jet = &scene.createObject("jet", &carrier);
      jet->setTag(tag);
      jet->transform().setLocalPosition(local);
      GameObject& model = scene.createObject("Model", jet);
      animator = &testing_support::addRollAnimator(model);

      jc = &jet->addComponent<JetController1>();
      jc->LowerX = kLowerX;
      jc->UpperX = kUpperX;
      jc->LowerY = kLowerY;
      jc->UpperY = kUpperY;
      jc->F16 = animator;
      jc->stablizers = scene.createObject("Stabilizers", &model);
      jc->LeftAlliron = scene.createObject("LeftAileron", &model);
      jc->RightAlliron = scene.createObject("RightAileron", &model);
      jc->Radr = scene.createObject("Rudder", &model);
    });
    return *jc;
  }
  glm::vec3 local() const { return jet->transform().localPosition(); }
  void steer(float x, float y) {
    eng().input().setDeviceAxis("Horizontal", x);
    eng().input().setDeviceAxis("Vertical", y);
  }
  bool rolling() const { return animator->getBool("Multiroling") || animator->getBool("MultirolingN"); }

  testing_support::FrameInput feed;
  GameObject* jet = nullptr;
  engine::Animator* animator = nullptr;
  JetController1* jc = nullptr;
};

TEST_F(JetController1Test, TheBoxIsInclusiveAndKeepsItsMarginsInHeight) {
  struct Case {
    const char* what;
    glm::vec3 start;
    glm::vec2 steer;
    glm::vec3 expected;  // NAN: only "inside the box, moved away from the start" is checked
  };
  const float moved = NAN;
  // Sideways the edge itself is allowed, while in height touching a bound moves the jet 0.1 inside
  // it: -10 becomes -9.9. A jet at x -25 ends at exactly -20 despite full right input, so that
  // frame's steering did not count.
  const Case cases[] = {
      {"on LowerX, steering right: still moved", {kLowerX, 0, 0}, {1, 0}, {moved, 0, 0}},
      {"on UpperX, steering left: still moved", {kUpperX, 0, 0}, {-1, 0}, {moved, 0, 0}},
      {"on LowerX, steering further out: held on the edge", {kLowerX, 0, 0}, {-1, 0}, {kLowerX, 0, 0}},
      {"outside LowerX: not moved, only put back", {kLowerX - 5, 0, 0}, {1, 0}, {kLowerX, 0, 0}},
      {"exactly on LowerY rises by 0.1", {0, kLowerY, 0}, {0, 0}, {0, kLowerY + 0.1f, 0}},
      {"exactly on UpperY sinks by 0.1", {0, kUpperY, 0}, {0, 0}, {0, kUpperY - 0.1f, 0}},
      {"below the floor", {0, kLowerY - 3, 0}, {0, 0}, {0, kLowerY + 0.1f, 0}},
      {"inside: left alone", {3, 4, 7}, {0, 0}, {3, 4, 7}},
  };
  for (const Case& c : cases) {
    build(c.start);
    steer(c.steer.x, c.steer.y);
    step();
    const glm::vec3 p = local();
    // NAN equals nothing, not even itself, so the marker has to be found with isnan rather than by
    // comparison.
    if (std::isnan(c.expected.x)) {
      EXPECT_GT(std::abs(p.x - c.start.x), 0.5f) << c.what;
      EXPECT_GE(p.x, kLowerX) << c.what;
      EXPECT_LE(p.x, kUpperX) << c.what;
    } else {
      EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.what;
    }
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4) << c.what << ": the carrier moves it forward, not the pilot";
  }
}

TEST_F(JetController1Test, WeavesAlongOneAxisAtATimeWhileBanked) {
  build({0, 0, 0});
  jet->transform().setLocalEulerAngles({0, 30, 0});
  steer(1, 0);
  // At 75 units a second half a second would cover 37.5, but the box stops the jet at 20; the
  // check for more than 10 leaves room for both.
  run(0.5);
  EXPECT_NEAR(local().y, 0.0f, 1e-4) << "banked, a sideways move keeps the height";
  EXPECT_GT(local().x, 10.0f) << "75 units a second at full input";
  EXPECT_FLOAT_EQ(jc->rot.y, 30.0f) << "the heading is the carrier's";
  // deltaAngle gives a signed angle, so a bank stored as 340 reads as -20 and can be compared with
  // the limits.
  EXPECT_GT(engine::deltaAngle(0.0f, jc->rot.z), -45.0f);
  EXPECT_LT(engine::deltaAngle(0.0f, jc->rot.z), -10.0f) << "banks right with factor dt x 2";

  // Taken only now, after the sideways run, so the next check measures drift during the vertical
  // move alone. That move covers about 25 x 0.2 = 5 units, still below the ceiling of 10.
  const float x = local().x;
  steer(0, -1);  // pulls up
  run(0.2);
  EXPECT_NEAR(local().x, x, 1e-4) << "a vertical move keeps the sideways position";
  EXPECT_GT(local().y, 3.0f) << "25 units a second at full input";
}

TEST_F(JetController1Test, AttitudeFactorsAndTiltTimesFour) {
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  platform.android = true;
  // Set before the first step because that step takes the current tilt as level; the later tilts
  // are measured from it.
  eng().input().setTilt({0, 0, -1});
  build({0, 0, 0});
  step();  // start-up calibrates at once: the way the phone is held now is level
  eng().input().setTilt({0.1f, 0.2f, -1});
  step();
  EXPECT_NEAR(jc->input.x, 0.4f, 1e-4);
  EXPECT_NEAR(jc->input.y, 0.8f, 1e-4);
  // Tilt 0.1 and 0.2 become inputs 0.4 and 0.8. Pitch then eases from 0 toward 0.8 x 50 = 40 by a
  // factor of dt, and bank toward 0.4 x -45 = -18 by twice that.
  EXPECT_NEAR(jc->rot.x, engine::lerpAngle(0.0f, 0.8f * 50, kDt), 1e-3);
  EXPECT_NEAR(engine::deltaAngle(0.0f, jc->rot.z), 0.4f * -45 * kDt * 2, 1e-3);
  eng().input().setTilt({0.5f, 0.5f, -1});
  step();
  EXPECT_FLOAT_EQ(jc->input.x, 1.0f) << "clamped";
  platform.android = false;
}

TEST_F(JetController1Test, OnlyThePlayerRollsByItself) {
  build({0, 0, 0}, "EnemyJet");
  bool rolled = false;
  // Forty seconds would cover a player's first roll at 10 s and two more at the longest interval,
  // 10 + 14 + 14 = 38, so silence here is not just a matter of waiting too briefly.
  while (eng().time().time < 40.0) {
    step();
    rolled = rolled || rolling();
  }
  EXPECT_FALSE(rolled);
  EXPECT_EQ(jc->rollInterval(), 0.0f);
}

TEST_F(JetController1Test, RandomRollsKeepTheIntervalChosenAtStart) {
  build({0, 0, 0});
  step();
  const float interval = jc->rollInterval();
  EXPECT_GE(interval, 10.0f);
  EXPECT_LE(interval, 14.0f);
  EXPECT_EQ(interval, std::floor(interval)) << "a whole number of seconds";

  std::vector<double> rollStarts;
  bool was = false;
  while (eng().time().time < 70.0) {
    step();
    const bool now = rolling();
    // A roll spans many frames, so only the change from not rolling to rolling is recorded as a
    // start.
    if (now && !was) rollStarts.push_back(eng().time().time);
    if (now) {
      EXPECT_NE(animator->getBool("Multiroling"), animator->getBool("MultirolingN")) << "one side at a time";
    }
    was = now;
  }
  // Even at the longest interval rolls start near 10, 24, 38, 52 and 66 s, so four is a bound with
  // one to spare. It is an ASSERT because the vector is indexed next.
  ASSERT_GE(rollStarts.size(), 4u);
  EXPECT_NEAR(rollStarts[0], 10.0, kDt * 2.5) << "the first comes 10 s after start-up";
  for (std::size_t i = 1; i < rollStarts.size(); ++i)
    EXPECT_NEAR(rollStarts[i] - rollStarts[i - 1], interval, kDt * 1.5) << "roll " << i;
}

TEST_F(JetController1Test, ARollEndsThreeSecondsLaterOrWhenAFingerLifts) {
  build({0, 0, 0});
  // The whole test lasts 4.7 s, short of the first automatic roll at 10 s, so the rolls seen are
  // the ones asked for here.
  jc->Rolling();
  EXPECT_TRUE(rolling());
  run(2.9);
  EXPECT_TRUE(rolling());
  run(0.2);
  EXPECT_FALSE(rolling());

  jc->Rolling();
  jc->Ended2(0, {10, 10});
  // 1.6 s is past the 1.5 s after a lift but well short of the normal 3 s, so only the lift can
  // have ended this roll.
  run(1.6);
  EXPECT_FALSE(rolling()) << "lifting a finger ends it after 1.5 s";
}

TEST_F(JetController1Test, MissingPartsAreNamedAndTheJetStillFlies) {
  testing_support::WarnCapture warnings;
  build({0, 0, 0});
  // Emptied after loading but before the first step, so the controller meets the gaps when it
  // starts. One warning must name both, and further frames must not repeat it.
  jc->F16 = engine::Ref<engine::Animator>();
  jc->LeftAlliron = engine::Ref<GameObject>();
  steer(1, 0);
  run(0.3);
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_EQ(warnings.lines()[0], "JetController1 on 'jet' is missing F16, LeftAlliron: what they drive is skipped");
  EXPECT_GT(local().x, 5.0f);
  // Nothing is checked afterwards; the call only has to return without using the absent animator.
  jc->Rolling();  // no animator: nothing to roll
}

TEST_F(JetController1Test, AMissingSecondRudderFollowsTheFirst) {
  build({0, 0, 0});
  step();
  // build() leaves Radr2 unset, so the first step must have filled it in from Radr.
  EXPECT_EQ(jc->Radr2.get(), jc->Radr.get());
  steer(1, 0);
  run(0.5);
  EXPECT_LT(engine::deltaAngle(0.0f, jc->Radr->transform().localEulerAngles().y), -5.0f);
}

}  // namespace
