/*
 * Drives the ornament components frame by frame in small scenes built in code, and checks
 * positions, scales and line points against simulated time. Each test loads a scene, keeps a
 * pointer or Ref to what it watches, then moves time on with step (frames) or run (seconds). The
 * traces also listen to a key, which holdA feeds through the fixture's own input source. Where
 * something moves at a steady speed, the expected value is speed times elapsed time, with a
 * tolerance fitted to the frame length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "game/holo/ornaments.h"
#include "game/holo/test_movers.h"
#include "game/holo/traces.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

class OrnamentsTest : public testing_support::EngineFixture {
 protected:
  OrnamentsTest() { eng().setInputSource(&input); }
  // The engine belongs to the base class and outlives `input`, so the source is taken away here,
  // before the member it points to is destroyed.
  ~OrnamentsTest() override { eng().setInputSource(nullptr); }
  // The key keeps the given state over the following frames until the next call changes it.
  void holdA(bool down) { input.next([down](engine::InputState& s) { s.setKey(engine::Key::A, down); }); }

  testing_support::FrameInput input;
};

TEST_F(OrnamentsTest, AHeartbeatPointJumpsOnlyWhileAIsHeldAndGoesAfterTenSeconds) {
  // A Ref rather than a plain pointer, because the test outlives the object: the Ref turns false
  // once the point has been destroyed.
  engine::Ref<GameObject> point;
  load("ecg", [&](engine::Scene& s) {
    GameObject& o = s.createObject("Ecg point");
    o.transform().setPosition({0.0f, 2.0f, 5.0f});
    o.addComponent<game::ECG>().delay = 0.0f;
    point = o;
  });
  step(10);
  EXPECT_EQ(point->transform().position().y, 0.0f);  // flat without "A"
  // The point travels at 5 units a second, so ten frames of 0.02 s bring it to x = 1.
  EXPECT_NEAR(point->transform().position().x, 5.0f * 10 * kDt, 1e-4f);
  EXPECT_EQ(point->transform().position().z, 5.0f);

  holdA(true);
  // One frame takes in the key press before the first height is recorded, so the loop compares
  // jumping heights only.
  step();
  int moves = 0;
  float lastY = point->transform().position().y;
  for (int k = 0; k < 20; ++k) {
    step();
    const float y = point->transform().position().y;
    EXPECT_LE(std::abs(y), 3.0f);
    if (y != lastY) ++moves;
    lastY = y;
  }
  EXPECT_GE(moves, 19);  // a new height every frame
  holdA(false);
  step(2);
  EXPECT_EQ(point->transform().position().y, 0.0f);

  // The lifetime is bracketed rather than hit exactly: first on to 9.9 s of engine time, where the
  // point must still exist, then to about 10.1 s, where it must be gone.
  run(10.0 - eng().time().time - 0.1);
  EXPECT_TRUE(point);
  run(0.2);
  EXPECT_FALSE(point);
}

TEST_F(OrnamentsTest, TheGeneratorLetsAPointGoAtOnceAndEverySixSeconds) {
  load("gen", [](engine::Scene& s) {
    GameObject& g = s.createObject("Generator");
    g.transform().setPosition({-3.0f, 0.0f, 9.0f});
    // The template makes a bare object without ECG, so nothing moves or removes the points and the
    // count shows only what the generator made.
    g.addComponent<game::EcgGenerator>().EcgPulse =
        engine::Prefab([](engine::Scene& scene) -> GameObject& { return scene.createObject("Ecg point"); });
  });
  // Asks for the scene on each call, so after the second load it counts in the new scene and not
  // in the old one.
  const auto points = [this] {
    int n = 0;
    for (const auto& o : scene().objects())
      if (o->name() == "Ecg point") ++n;
    return n;
  };
  step();
  EXPECT_EQ(points(), 1);
  EXPECT_EQ(scene().find("Ecg point")->transform().position(), glm::vec3(-3.0f, 0.0f, 9.0f));
  // Stops just short of the six second mark, then steps over it, so that rounding in the summed
  // frame times cannot decide the result.
  run(5.9);
  EXPECT_EQ(points(), 1);
  run(0.2);
  EXPECT_EQ(points(), 2);

  // Without a template it says so and makes nothing.
  testing_support::WarnCapture warns;
  load("bare gen", [](engine::Scene& s) { s.createObject("Generator").addComponent<game::EcgGenerator>(); });
  step();
  EXPECT_EQ(points(), 0);
  EXPECT_EQ(warns.lines().size(), 1u);
}

TEST_F(OrnamentsTest, TheVoiceTraceJumpsWhileItsVoiceSpeaksAndLeavesATrailThatFades) {
  game::soundpulse* voice = nullptr;
  load("voice", [&](engine::Scene& s) {
    GameObject& o = s.createObject("Voice");
    voice = &o.addComponent<game::soundpulse>();
    voice->delay = 0.0f;
    o.addComponent<engine::LineRenderer>();
    o.addComponent<game::TraceTrail>().length = 0.5f;
  });
  step(5);
  EXPECT_EQ(voice->transform().position().y, 0.0f);
  holdA(true);
  step(5);
  EXPECT_NE(voice->Upper_val, 0.0f);
  run(3.0);
  // The trail holds half a second of positions (26 at 50 frames a second) and ends where the point is.
  const auto& line = *voice->gameObject().getComponent<engine::LineRenderer>();
  EXPECT_NEAR(static_cast<int>(line.positions.size()), 26, 1);
  EXPECT_EQ(line.positions.back(), voice->transform().position());

  // A pen that stays put, with a drifting trace, writes a scrolling line behind it.
  voice->zMovementSpeed = 0.0f;
  voice->gameObject().getComponent<game::TraceTrail>()->drift = {-4.0f, 0.0f, 0.0f};
  run(1.0);
  // The pen now stands still, so only the drift separates the points: the oldest is half a second
  // old and has gone 4 * 0.5 = 2 units to the left. The full second run before this is twice the
  // trail's length, so no point from the moving pen is left.
  EXPECT_NEAR(line.positions.back().x - line.positions.front().x, 4.0f * 0.5f, 0.1f);
}

TEST_F(OrnamentsTest, ABreathingBarEasesTowardTargetsThatNeverReachFullWidth) {
  game::Linesmovement* bar = nullptr;
  load("bar", [&](engine::Scene& s) {
    GameObject& o = s.createObject("Bar");
    // The bar starts at zero width, so any width seen later comes from the easing.
    o.transform().setLocalScale({0.0f, 1.0f, 1.0f});
    o.addComponent<engine::Image>();
    bar = &o.addComponent<game::Linesmovement>();
  });
  float widest = 0.0f;
  for (int k = 0; k < 3000; ++k) {  // a minute: 60 new targets
    step();
    EXPECT_LE(bar->r, 0.9f);
    EXPECT_GE(bar->r, 0.0f);
    widest = std::max(widest, bar->transform().localScale().x);
  }
  EXPECT_LT(widest, 0.9f + 1e-4f);
  // Guards against a bar that passes the upper limit simply by never growing.
  EXPECT_GT(widest, 0.5f);
  EXPECT_EQ(bar->transform().localScale().y, 1.0f);
}

TEST_F(OrnamentsTest, TheSineLineRipplesThroughItsPoints) {
  game::test* line = nullptr;
  load("sine", [&](engine::Scene& s) { line = &s.createObject("Sine").addComponent<game::test>(); });
  step(30);
  const auto* renderer = line->gameObject().getComponent<engine::LineRenderer>();
  // The scene adds only the component, so the renderer has to come from the component itself. Both
  // checks are ASSERTs because the lines below dereference the pointer and index up to 19.
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->positions.size(), 20u);
  // No frame runs between the last step and this read, so it is the same time the points were
  // computed from. Point 7, for example, lies at x = 3.5 and y = sin(now + 7).
  const float now = static_cast<float>(eng().time().time);
  for (int i : {0, 7, 19}) {
    EXPECT_NEAR(renderer->positions[static_cast<std::size_t>(i)].x, i * 0.5f, 1e-5f);
    EXPECT_NEAR(renderer->positions[static_cast<std::size_t>(i)].y, std::sin(now + static_cast<float>(i)), 1e-4f);
  }
  EXPECT_EQ(renderer->startColor, glm::vec4(1.0f, 0.9215686f, 0.01568628f, 1.0f));
  EXPECT_EQ(renderer->endWidth, 0.2f);
}

TEST_F(OrnamentsTest, MoversFlyForwardAndTranslationFlipsItsAnimatorAfterTwoSeconds) {
  GameObject* slow = nullptr;
  game::translation* fast = nullptr;
  engine::Animator* animator = nullptr;
  load("movers", [&](engine::Scene& s) {
    slow = &s.createObject("Slow");
    // A yaw of 90 degrees turns forward from +z to +x, which tells movement along the object's own
    // forward from movement along a world axis.
    slow->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    slow->addComponent<game::hfhhf>();
    GameObject& f = s.createObject("Fast");
    fast = &f.addComponent<game::translation>();
    animator = &f.addComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addBool("Multiroling", false);
    animator->setController(controller);
    fast->x = *animator;
  });
  run(1.0);
  EXPECT_NEAR(slow->transform().position().x, 10.0f, 0.3f);  // its forward is +x
  EXPECT_NEAR(fast->transform().position().z, 50.0f, 1.5f);
  EXPECT_FALSE(animator->getBool("Multiroling"));
  // Brings the total to 2.1 s, just past the two seconds after which the flag flips.
  run(1.1);
  EXPECT_TRUE(animator->getBool("Multiroling"));
}

TEST_F(OrnamentsTest, TurningFollowsTheShorterWayRoundAndYawsSlowerThanItPitches) {
  GameObject* follower = nullptr;
  GameObject* target = nullptr;
  load("turn", [&](engine::Scene& s) {
    target = &s.createObject("Target");
    target->transform().setEulerAngles({20.0f, 10.0f, 0.0f});
    follower = &s.createObject("Follower");
    follower->transform().setEulerAngles({0.0f, 350.0f, 0.0f});
    follower->addComponent<game::turning>().player_mover_parent = *target;
  });
  step();
  const glm::vec3 e = follower->transform().eulerAngles();
  // Yaw went from 350 up through 360 toward 10, not down through 180.
  const float yaw = e.y > 180.0f ? e.y - 360.0f : e.y;
  EXPECT_GT(yaw, -10.0f);
  // The gap of 20 degrees closes by 4 * 0.02 = 8% in a frame, so yaw goes from -10 to -8.4. Pitch
  // uses 6 in place of 4 and gains 2.4 of its 20 degrees.
  EXPECT_NEAR(yaw, -10.0f + 20.0f * kDt * 4.0f, 0.05f);
  EXPECT_NEAR(e.x, 20.0f * kDt * 6.0f, 0.05f);
  run(3.0);
  EXPECT_NEAR(follower->transform().eulerAngles().y, 10.0f, 0.1f);
}

}  // namespace
