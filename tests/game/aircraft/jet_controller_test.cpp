// The free-flight model: ceiling, attitude, speed and ground state, gear and brake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "game/aircraft/brake_landing.h"
#include "game/aircraft/jet_controller.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/roll_animator.h"
#include "support/log_capture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::JetController;

// Tests the free-flight JetController in the air and on the ground. A JetSetup describes the
// starting state, build() turns it into a new scene with the jet, its moving parts and HUD
// objects, and steer() or the frame feed supplies input; a step then lets the controller act. Many
// expected values repeat one frame's interpolation with kDt, so they depend on the starting speed
// and on a single step. The swipe tests at the end mostly call the touch handlers directly.
struct JetSetup {
  bool airStart = true;
  float height = 100;
  float sp = 0;
  float throttle = 0;
  bool gearDown = true;
  bool body = false;
};

// The pointers belong to the latest build(), so a test that builds twice must set up its
// references and changes again after the second call.
class JetControllerTest : public testing_support::EngineFixture {
 protected:
  int builds_ = 0;  // each build is a scene of its own
  void SetUp() override {
    // Landed is static and outlives the jet that set it; left alone, a landed test would hand its
    // ground state to the next one.
    JetController::Landed = false;
    eng().setInputSource(&feed);
  }
  void TearDown() override { JetController::Landed = false; }

  // A jet with the surfaces, gear and HUD objects the controller drives.
  JetController& build(const JetSetup& s = JetSetup{}) {
    load(std::string("s").append(std::to_string(++builds_)), [&](engine::Scene& scene) {
      jet = &scene.createObject("jet");
      jet->setTag("Player");
      jet->transform().setPosition({0, s.height, 0});
      if (s.body) {
        auto& rb = jet->addComponent<engine::Rigidbody>();
        rb.useGravity = false;
        // The drag test eases away from this 10, so its expected values start from the same
        // number.
        rb.drag = 10;
      }
      GameObject& model = scene.createObject("Model", jet);
      animator = &testing_support::addRollAnimator(model);

      GameObject& throttleObject = scene.createObject("throttle");
      slider = &throttleObject.addComponent<engine::Slider>();
      // With a range of 0 to 1 the raw and normalised lever values are equal; the exhaust test
      // widens the range to tell them apart.
      slider->minValue = 0;
      slider->maxValue = 1;
      slider->value = s.throttle;

      jc = &jet->addComponent<JetController>();
      jc->AirStart = s.airStart;
      jc->sp = s.sp;
      jc->UpperY = 500;
      jc->speedmax = 1000;
      jc->Throtle = slider;
      jc->F16 = animator;
      jc->stablizers = scene.createObject("Stabilizers", &model);
      jc->LeftAlliron = scene.createObject("LeftAileron", &model);
      jc->RightAlliron = scene.createObject("RightAileron", &model);
      jc->Radr = scene.createObject("Rudder", &model);
      GameObject& gear = scene.createObject("LandingGear", &model);
      gear.setActive(s.gearDown);
      jc->LandGear = gear;
      // The wheels are children of the gear, so they are hidden along with it even while their own
      // active flag is still set. The gear test checks those flags separately.
      jc->Ftire = scene.createObject("FrontWheel", &gear);
      jc->Rtire = scene.createObject("RightWheel", &gear);
      jc->Ltire = scene.createObject("LeftWheel", &gear);
      jc->Brks = scene.createObject("brakes");
      jc->FireButton = scene.createObject("fire");
      jc->LandGearButton = scene.createObject("gearButton");
      jc->Boost = scene.createObject("boost");
    });
    return *jc;
  }
  float height() const { return jet->transform().position().y; }
  void steer(float x, float y) {
    eng().input().setDeviceAxis("Horizontal", x);
    eng().input().setDeviceAxis("Vertical", y);
  }

  testing_support::FrameInput feed;
  GameObject* jet = nullptr;
  engine::Animator* animator = nullptr;
  engine::Slider* slider = nullptr;
  JetController* jc = nullptr;
};

TEST_F(JetControllerTest, CeilingPushesDownFromExactlyUpperY) {
  struct Case {
    float height, expected;
  };
  // 499.95 lies under the limit and is left alone, while 500 and 650 both end at UpperY - 0.1 =
  // 499.9 in a single frame, however far above they began.
  for (const Case& c : {Case{499.95f, 499.95f}, Case{500, 499.9f}, Case{650, 499.9f}}) {
    build({.height = c.height});
    step();
    EXPECT_NEAR(height(), c.expected, 1e-3) << "from " << c.height;
  }
}

TEST_F(JetControllerTest, PitchFactorSteepensFromSpeed600) {
  struct Case {
    float sp, k;
  };
  for (const Case& c : {Case{599.9f, 25}, Case{600, 50}}) {
    build({.sp = c.sp, .throttle = 1});
    steer(0, 1);
    step();
    // One frame eases pitch from 0 toward 25 or 50 degrees by a factor of 0.7 x dt. Exactly 600
    // already belongs to the steeper side.
    EXPECT_NEAR(jc->rot.x, c.k * kDt * 0.7f, 1e-4) << "sp " << c.sp;
  }
}

TEST_F(JetControllerTest, AirThrottleAtExactly04TakesTheIdleBranch) {
  struct Case {
    float t;
    bool idle;
  };
  for (const Case& c : {Case{0.4f, true}, Case{0.41f, false}}) {
    build({.sp = 500, .throttle = c.t, .body = true});
    step();
    // The idle branch adds a floor to the target speed. It starts at 200 and has decayed for one
    // frame by the time it is used, so at 0.4 the target is 400 plus a little under 200, against a
    // plain 410 at 0.41.
    const float floor = c.idle ? engine::lerp(200.0f, 0.0f, kDt * 7.0f) : 0.0f;
    EXPECT_NEAR(jc->sp, engine::lerp(500.0f, 1000.0f * c.t + floor, kDt * 0.05f), 1e-3) << c.t;
    const float drag = jet->getComponent<engine::Rigidbody>()->drag;
    // Drag tells the branches apart a second way: from 10 it eases toward 2 when idle and toward
    // 50 under power.
    EXPECT_NEAR(drag, engine::lerp(10.0f, c.idle ? 2.0f : 50.0f, kDt), 1e-4) << c.t;
  }
}

TEST_F(JetControllerTest, GroundThrottleAtExactly005DoesNotAccelerate) {
  struct Case {
    float t;
    bool accelerates;
  };
  for (const Case& c : {Case{0.05f, false}, Case{0.06f, true}}) {
    build({.airStart = false, .height = 2, .sp = 100, .throttle = c.t});
    step();
    const float rolled = engine::lerp(100.0f, 0.0f, kDt * 0.0005f);
    // Rolling friction comes first and the throttle works on what it leaves, so the order of the
    // two lerps matters. At 0.06 the target is 60, below the rolling speed of 100, so this branch
    // shows as a larger drop and not as a gain.
    const float expected = c.accelerates ? engine::lerp(rolled, 1000.0f * c.t, kDt * 0.05f) : rolled;
    EXPECT_NEAR(jc->sp, expected, 1e-4) << c.t;
    EXPECT_TRUE(JetController::Landed);
  }
}

TEST_F(JetControllerTest, TakeOffNeedsMoreThan400) {
  struct Case {
    float sp;
    bool airborne;
  };
  for (const Case& c : {Case{400, false}, Case{400.01f, true}}) {
    build({.airStart = false, .height = 2, .sp = c.sp, .throttle = 1});
    // At full throttle an ordinary frame would carry 400 past the limit before it could be tested
    // as the boundary.
    eng().setTimeScale(0);  // dt 0: the speed stays exactly where it was set
    step();
    EXPECT_EQ(!JetController::Landed, c.airborne) << c.sp;
    EXPECT_EQ(jc->Brks->activeSelf(), !c.airborne) << c.sp;
    // The next case builds in the same engine, so time has to flow again before it loads.
    eng().setTimeScale(1);
  }
}

TEST_F(JetControllerTest, BrakeAppliesFrictionAndBrakeAndIgnoresThrottle) {
  build({.airStart = false, .height = 2, .sp = 300, .throttle = 1});
  jc->StartBrake();
  step();
  // Friction is applied first and the much stronger brake second. Full throttle would pull the
  // speed up toward 1000, so a match also shows that it was ignored.
  const float expected = engine::lerp(engine::lerp(300.0f, 0.0f, kDt * 0.0005f), 0.0f, kDt * 0.4f);
  EXPECT_NEAR(jc->sp, expected, 1e-4);
  jc->StopBrake();
  step();
  EXPECT_GT(jc->sp, expected) << "released: the throttle accelerates again";
}

TEST_F(JetControllerTest, ZeroLateralInputLeavesHeadingAndCentresTheSurfaces) {
  build({.sp = 500, .throttle = 0.5f});
  jet->transform().setLocalEulerAngles({0, 30, 0});
  // The aileron starts at 20 degrees and must be under 6 after one second, which shows it easing
  // back to centre rather than merely not moving further.
  jc->LeftAlliron->transform().setLocalEulerAngles({20, 0, 0});
  steer(0, 0);
  run(1.0);
  EXPECT_FLOAT_EQ(jc->rot.y, 30.0f);
  EXPECT_LT(jc->LArot.x, 20.0f * 0.3f);
  steer(0.5f, 0);
  step();
  EXPECT_GT(jc->rot.y, 30.0f) << "any lateral input turns";
}

TEST_F(JetControllerTest, TiltSteersOnlyOnAndroidWithItsFactorsAndDiveHelp) {
  struct Case {
    const char* what;
    bool android;
    float height;
    glm::vec2 tilt, axes, expected;
  };
  // On Android 0.5 x 1.3 gives 0.65. A y of -0.5 would give -0.65, but above height 25 dive help
  // takes it to -1; at exactly 25, -0.3 stays at -0.39. The last row shows that a positive y gets
  // no such help even at 100.
  const Case cases[] = {
      {"desktop ignores tilt", false, 100, {0.5f, -0.5f}, {0, 0}, {0, 0}},
      {"desktop axes, no dive help", false, 100, {0, 0}, {0.3f, -0.5f}, {0.3f, -0.5f}},
      {"android: tilt x 1.3, dive help above 25 saturates", true, 100, {0.5f, -0.5f}, {0, 0}, {0.65f, -1.0f}},
      {"android: no dive help at 25", true, 25, {0.5f, -0.3f}, {0, 0}, {0.65f, -0.39f}},
      {"android ignores the axes", true, 100, {0.2f, 0.3f}, {1, 1}, {0.26f, 0.39f}},
  };
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  for (const Case& c : cases) {
    // Set before build() so that the controller already starts on the right platform.
    platform.android = c.android;
    build({.height = c.height});
    eng().input().setTilt({c.tilt.x, c.tilt.y, -0.8f});
    steer(c.axes.x, c.axes.y);
    step();
    EXPECT_NEAR(jc->input.x, c.expected.x, 1e-4) << c.what;
    EXPECT_NEAR(jc->input.y, c.expected.y, 1e-4) << c.what;
  }
  platform.android = false;
}

TEST_F(JetControllerTest, GroundLevelsAttitudeAndHidesFireAirShowsIt) {
  build({.airStart = false, .height = 2});
  steer(1, 1);
  run(0.5);
  // deltaAngle treats 360 and 0 as the same attitude, so the check does not depend on which of
  // them is stored.
  EXPECT_FLOAT_EQ(engine::deltaAngle(jc->rot.x, 0), 0.0f) << "no pitch on the ground";
  EXPECT_FALSE(jc->FireButton->activeSelf());
  EXPECT_TRUE(jc->Brks->activeSelf());
  build({.airStart = true});
  step();
  EXPECT_TRUE(jc->FireButton->activeSelf());
}

TEST_F(JetControllerTest, GearButtonVisibilityByHeight) {
  struct Case {
    bool landed;
    float h;
    bool gearUp;
    bool shown;
  };
  // Columns are landed, height, gear up, button shown. In the air with the gear down the button
  // shows at 10 and 60.1 but not at 9.9 or 60; with the gear up it shows at 9.9 and 30 but not at
  // 60 or 60.1. On the ground it is hidden either way.
  const Case cases[] = {
      {false, 10, false, true},   {false, 9.9f, false, false}, {false, 9.9f, true, true},
      {false, 30, true, true},    {false, 60, false, false},   {false, 60, true, false},
      {false, 60.1f, false, true}, {false, 60.1f, true, false}, {true, 5, false, false},
      {true, 5, true, false},
  };
  for (const Case& c : cases) {
    build({.airStart = !c.landed, .height = c.h, .gearDown = !c.gearUp});
    step();
    EXPECT_EQ(jc->LandGearButton->activeSelf(), c.shown)
        << "landed " << c.landed << " h " << c.h << " gearUp " << c.gearUp;
    // Boost follows the gear alone: shown with the gear up, hidden with it down, whatever the
    // height or ground state.
    EXPECT_EQ(jc->Boost->activeSelf(), c.gearUp);
  }
}

TEST_F(JetControllerTest, KeyGRollsByLateralInputAndReleaseStops) {
  struct Case {
    float x;
    bool right;
  };
  // Zero sideways input is a case of its own: it rolls right, so only a negative input picks the
  // left roll.
  for (const Case& c : {Case{0, true}, Case{0.5f, true}, Case{-0.5f, false}}) {
    build();
    steer(c.x, 0);
    // Handed over through the feed so that the press arrives as part of the next step's input, and
    // the release likewise below.
    feed.next([](engine::InputState& in) { in.setKey(engine::Key::G, true); });
    step();
    EXPECT_EQ(animator->getBool("Multiroling"), c.right) << c.x;
    EXPECT_EQ(animator->getBool("MultirolingN"), !c.right) << c.x;
    feed.next([](engine::InputState& in) { in.setKey(engine::Key::G, false); });
    step();
    EXPECT_FALSE(animator->getBool("Multiroling"));
    EXPECT_FALSE(animator->getBool("MultirolingN"));
  }
}

TEST_F(JetControllerTest, GearCannotRiseOnTheGroundAndRetractsInTheAir) {
  build({.airStart = false, .height = 2});
  step();
  jc->LandingMechanism();
  EXPECT_FALSE(jc->LandngGearup);
  EXPECT_TRUE(jc->LandGear->activeSelf());

  build({.airStart = true, .height = 100});
  step();
  jc->LandingMechanism();
  EXPECT_TRUE(jc->LandngGearup);
  run(0.5);
  EXPECT_TRUE(jc->LandGear->activeSelf()) << "wheels fold for a second first";
  // The direction depends on whether the gear object is still active, not on LandngGearup. That
  // flag is already true here, and a plain toggle would have cleared it.
  jc->LandingMechanism();  // within that second the gear object is still out: it retracts again
  EXPECT_TRUE(jc->LandngGearup);
  // This is 1.1 s after the first call and 0.6 s after the second. The gear being gone shows that
  // the second call did not restart the one second wait.
  run(0.6);
  EXPECT_FALSE(jc->LandGear->activeSelf()) << "the first disableTyres runs on time";
  EXPECT_FALSE(jc->Ftire->activeSelf());
  // With the gear object hidden the same call lowers it, at once and without a step in between.
  jc->LandingMechanism();
  EXPECT_TRUE(jc->LandGear->activeSelf());
  EXPECT_TRUE(jc->Rtire->activeSelf());
  EXPECT_FALSE(jc->LandngGearup);
}

TEST_F(JetControllerTest, FliesAlongItsNoseAtAFifthOfItsSpeed) {
  // Half throttle aims at 0.5 x 1000 = 500, the speed the jet already has, so the speed holds and
  // the distance is simply 100 units a second.
  build({.sp = 500, .throttle = 0.5f});
  step();
  EXPECT_NEAR(jet->transform().position().z, 500 * kDt * 0.2f, 1e-3);
  EXPECT_NEAR(height(), 100, 1e-4);
}

TEST_F(JetControllerTest, ExhaustAndEngineSoundFollowTheThrottle) {
  build({.sp = 500});
  // Sound and plume are added before the first step, so the controller can pick them up when it
  // starts.
  auto& sound = jet->addComponent<engine::AudioSource>();
  auto& plume = scene().createObject("plume", jet).addComponent<engine::ParticleSystem>();
  plume.emissionRate = 200;
  jc->EngineThrust = plume;
  // A lever running 0..2: the exhaust follows the normalised value, the pitch the raw one.
  slider->maxValue = 2;
  // The lever at 1 of 2 is 0.5 normalised, giving a start size of 0.5 x 6 + 8 = 11 and a particle
  // velocity of -6, while the raw 1 gives a pitch of 1.3.
  slider->value = 1;
  eng().addSubsystem<engine::RenderSystem>(false);  // moves and emits the particles
  run(0.2);
  plume.stop();  // the live ones fly on; the next frame streams them all back
  step();
  EXPECT_FLOAT_EQ(plume.startSize, 0.5f * 6 + 8);
  // An ASSERT, because the loop below would pass without checking anything if no particle were
  // alive.
  ASSERT_FALSE(plume.particles().empty());
  for (const engine::Particle& p : plume.particles()) EXPECT_FLOAT_EQ(p.velocity.z, 0.5f * 100 * -0.12f);
  EXPECT_FLOAT_EQ(sound.pitch, 1.0f + 0.3f);
}

TEST_F(JetControllerTest, HudHandlersReachThePlayersJet) {
  build({.airStart = true, .height = 100});
  auto& handlers = scene().createObject("hud").addComponent<game::brakeLanding>();
  step();
  handlers.StartBrake();
  EXPECT_TRUE(jc->Brake);
  handlers.StopBrake();
  EXPECT_FALSE(jc->Brake);
  handlers.LandingMechanism();
  EXPECT_TRUE(jc->LandngGearup);

  // The jet was reached by tag a moment ago; taking the tag away shows that the handlers look the
  // player up again on each press.
  jet->setTag("Untagged");  // no player: the handlers do nothing
  handlers.StartBrake();
  EXPECT_FALSE(jc->Brake);
}

TEST_F(JetControllerTest, MissingSceneReferencesAreNamedOnceAndSkipped) {
  testing_support::WarnCapture warnings;
  build({.sp = 500});
  // The references are emptied before the first step. Key G and the sideways steering then make
  // the controller reach for the missing animator and rudder instead of passing them by.
  jc->F16 = {};
  jc->Throtle = {};
  jc->Radr = {};
  feed.next([](engine::InputState& in) { in.setKey(engine::Key::G, true); });
  steer(1, 0);
  run(0.5);
  ASSERT_EQ(warnings.lines().size(), 1u);
  const std::string& line = warnings.lines()[0];
  // EngineThrust and LandingGearSound appear because build() never sets them, next to the three
  // references emptied above.
  for (const char* name : {"Throtle", "F16", "Radr", "EngineThrust", "LandingGearSound", "zero throttle"})
    EXPECT_NE(line.find(name), std::string::npos) << name << " in: " << line;
  for (const char* optional : {"Radr2", "stablizers1", "joystick", "LGtext", "Boost"})
    EXPECT_EQ(line.find(optional), std::string::npos) << optional << " is optional: " << line;
  EXPECT_LT(jc->sp, 500.0f) << "no throttle: it slows toward the idle floor";
  EXPECT_GT(jet->transform().position().z, 0.0f) << "and still flies";
}

// --- Swipe rolls ---

class JetSwipeTest : public JetControllerTest {
 protected:
  void hold(bool fire1) { eng().input().setMouseButton(0, fire1); }
  bool rollingRight() const { return animator->getBool("Multiroling"); }
  bool rollingLeft() const { return animator->getBool("MultirolingN"); }
};

TEST_F(JetSwipeTest, RollStartsOnTheFirstMoveAfterMoreThan90Pixels) {
  for (float dir : {1.0f, -1.0f}) {
    testing_support::LogCapture log{"right", "left"};
    build();
    step();
    hold(true);
    jc->Previous = {300, 300};
    // A move is tested against the distance gathered before it and added afterwards. This one sees
    // 0 and leaves 90, the next sees 90, which is not more than 90, and the third sees 91 and
    // rolls.
    jc->Moved2(0, {300 + dir * 90, 300});  // exactly 90 accumulated
    jc->Moved2(0, {300 + dir * 91, 300});  // the test sees 90: not yet
    EXPECT_FALSE(rollingRight() || rollingLeft()) << dir;
    jc->Moved2(0, {300 + dir * 92, 300});  // the test sees 91
    EXPECT_EQ(rollingRight(), dir > 0);
    EXPECT_EQ(rollingLeft(), dir < 0);
    // Comparing the whole list also shows that the roll was reported just once and on one side
    // only.
    EXPECT_EQ(log.lines, std::vector<std::string>{dir > 0 ? "right" : "left"});
  }
}

TEST_F(JetSwipeTest, MovesAreIgnoredAtOrBelow40OrWithoutFire1) {
  struct Case {
    float h;
    bool fire1, accepted;
  };
  for (const Case& c : {Case{40, true, false}, Case{100, false, false}, Case{40.5f, true, true}}) {
    build({.height = c.h});
    step();
    hold(c.fire1);
    jc->Previous = {10, 10};
    jc->Moved2(0, {200, 10});
    // Previous moves on only when a move is accepted, so an unchanged (10, 10) shows the move was
    // dropped before anything was stored. An accepted one adds 200 - 10 = 190.
    EXPECT_EQ(jc->Previous, c.accepted ? glm::vec2(200, 10) : glm::vec2(10, 10)) << c.h << " " << c.fire1;
    EXPECT_EQ(jc->Mag.x, c.accepted ? 190.0f : 0.0f);
  }
}

// A new touch measures its drag from where it begins, not from where the last
// touch ended, so a swipe rolls to its own side whatever came before it.
TEST_F(JetSwipeTest, NewTouchStartsItsDragWhereItBegins) {
  build();
  step();
  hold(true);
  jc->Previous = {10, 10};
  jc->Moved2(0, {60, 10});
  jc->Begin2(1, {500, 500});
  EXPECT_EQ(jc->Mag, glm::vec2(0));
  EXPECT_EQ(jc->Previous, glm::vec2(500, 500));
  jc->Moved2(1, {520, 500});
  EXPECT_EQ(jc->Mag.x, 20.0f);
}

TEST_F(JetSwipeTest, FirstSwipeRollsToItsSideWhereverTheLastTouchEnded) {
  struct Case {
    float lastX, startX, dir;
  };
  // A left swipe right of the last touch, a right swipe left of it, and a first left swipe.
  for (const Case& c : {Case{100, 900, -1}, Case{1000, 200, 1}, Case{0, 700, -1}}) {
    build();
    step();
    hold(true);
    jc->Previous = {c.lastX, 300};
    jc->Begin2(0, {c.startX, 300});
    // Twelve moves of 10 pixels are enough: the eleventh is the first to find more than 90
    // gathered, namely 100, and starts the roll.
    for (int i = 1; i <= 12; ++i) jc->Moved2(0, {c.startX + c.dir * 10.0f * float(i), 300});
    EXPECT_EQ(rollingRight(), c.dir > 0) << c.startX;
    EXPECT_EQ(rollingLeft(), c.dir < 0) << c.startX;
  }
}

TEST_F(JetSwipeTest, ReleaseEndsTheRollOneAndAHalfSecondsLater) {
  build();
  step();
  hold(true);
  jc->Previous = {0, 0};
  jc->Moved2(0, {100, 0});
  // The first move only stores its 100 pixels; this second one finds them and starts the roll.
  jc->Moved2(0, {110, 0});
  ASSERT_TRUE(rollingRight());
  jc->Ended2(0, {110, 0});
  EXPECT_EQ(jc->Mag, glm::vec2(0));
  // 1.48 s and then 1.52 s in total bracket the delay of 1.5 s.
  run(1.48);
  EXPECT_TRUE(rollingRight());
  run(0.04);
  EXPECT_FALSE(rollingRight());
  EXPECT_FALSE(rollingLeft());
}

TEST_F(JetSwipeTest, RealDragRollsAndARestingSecondFingerPreventsIt) {
  for (bool secondFinger : {false, true}) {
    build();
    step();
    // hold() is not used here: the touch itself has to count as Fire1, and the handlers are
    // reached through the engine's own input.
    feed.next([&](engine::InputState& in) {
      in.touchDown(0, {100, 300});
      if (secondFinger) in.touchDown(1, {1000, 100});
    });
    step();
    // The finger moves 50 pixels a frame, so the third move finds 100 gathered and the six moves
    // leave room to spare. The second finger never moves; being down is enough to prevent the
    // roll.
    for (int i = 1; i <= 6; ++i) {
      feed.next([i](engine::InputState& in) { in.touchMove(0, {100.0f + 50.0f * i, 300}); });
      step();
    }
    EXPECT_EQ(rollingRight(), !secondFinger) << "second finger " << secondFinger;
  }
}

}  // namespace
