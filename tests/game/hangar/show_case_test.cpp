// The showcase view: the toggle hides the hangar's buttons and hands the camera
// to the orbit; the orbit's idle turn, drag area, zoom limits and pitch
// limits; the menu's chase camera holding its heading behind a still target.
#include "game/hangar/show_case.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "game/hangar/smooth_follow_menu.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;

class ShowCaseTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().setInputSource(&feed);
    load("store", [this](engine::Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<engine::Camera>();
      // The orbit sits on the camera's own object, so enabling it moves the camera itself and
      // disabling it leaves the camera where it is.
      orbit = &cam.addComponent<game::camRot>();
      jet = &s.createObject("jet");
      orbit->target = *jet;
      toggle = &s.createObject("showcase").addComponent<game::ShowCase>();
      toggle->Nextb = s.createObject("Next");
      toggle->Previousb = s.createObject("Previous");
      toggle->Play = s.createObject("Play");
    });
    // One frame so that the components have started before a test looks at them; the first test
    // relies on the orbit being off by then.
    step();
  }
  void TearDown() override { eng().setInputSource(nullptr); }

  // A whole drag takes three frames, because down, move and up are queued and stepped one at a
  // time. The orbit therefore sees a finger that was already down when it moved.
  void drag(glm::vec2 from, glm::vec2 to) {
    feed.next([=](engine::InputState& in) { in.touchDown(0, from); });
    step();
    feed.next([=](engine::InputState& in) { in.touchMove(0, to); });
    step();
    feed.next([=](engine::InputState& in) { in.touchUp(0, to); });
    step();
  }

  testing_support::FrameInput feed;
  game::camRot* orbit = nullptr;
  game::ShowCase* toggle = nullptr;
  GameObject* jet = nullptr;
};

TEST_F(ShowCaseTest, TheToggleHidesTheButtonsAndHandsTheCameraToTheOrbitAndBack) {
  EXPECT_FALSE(orbit->enabled());
  EXPECT_TRUE(toggle->Play->activeSelf());
  toggle->changeView();
  step();
  EXPECT_TRUE(orbit->enabled());
  for (const auto& b : {toggle->Nextb, toggle->Previousb, toggle->Play}) EXPECT_FALSE(b->activeSelf());
  toggle->Play->setActive(true);  // anything else showing them is undone next frame
  step();
  EXPECT_FALSE(toggle->Play->activeSelf());
  toggle->changeView();
  step();
  EXPECT_FALSE(orbit->enabled());
  for (const auto& b : {toggle->Nextb, toggle->Previousb, toggle->Play}) EXPECT_TRUE(b->activeSelf());
}

// The idle turn is a fixed 0.25 a frame, so four frames shift x by 1. `right` remembers which way
// the last accepted drag went, and the idle turn runs the opposite way: x falls at first and rises
// after a drag to the right.
TEST_F(ShowCaseTest, TheIdleOrbitTurnsAgainstTheLastDragAndTheBottomFifthDoesNotSteer) {
  toggle->changeView();
  step();
  const float before = orbit->x;
  step(4);
  EXPECT_NEAR(orbit->x, before - 4 * 0.25f, 1e-4f);

  // A long drag to the right that starts and ends at y 100. If the strip steered, `right` would
  // turn true.
  drag({600, 100}, {900, 100});  // the bottom fifth (y below 144 of 720)
  EXPECT_FALSE(orbit->right);
  drag({600, 400}, {690, 400});
  EXPECT_TRUE(orbit->right);
  // Read after the drag, since the drag and the frames it took may have moved x as well.
  const float after = orbit->x;
  step(4);
  EXPECT_NEAR(orbit->x, after + 4 * 0.25f, 1e-4f);
}

TEST_F(ShowCaseTest, ZoomAndPitchStayWithinTheirLimitsAndTheViewTiltsByItsOffset) {
  toggle->changeView();
  step();
  // Wheel steps large enough to overshoot either limit: a positive one zooms in and must stop at
  // distanceMin, a negative one zooms out to distanceMax.
  for (const float wheel : {50.0f, -50.0f}) {
    feed.next([=](engine::InputState& in) { in.addScroll(wheel); });
    step();
    EXPECT_FLOAT_EQ(orbit->distanceCurrent, wheel > 0 ? orbit->distanceMin : orbit->distanceMax);
  }
  // Fingers spreading at the nearest distance keep it there.
  orbit->distanceCurrent = orbit->distanceMin;
  feed.next([](engine::InputState& in) {
    in.touchDown(0, {600, 400});
    in.touchDown(1, {700, 400});
  });
  step();
  // The fingers go from 100 to 500 apart, a zoom in, while the distance is already at its minimum.
  feed.next([](engine::InputState& in) {
    in.touchMove(0, {400, 400});
    in.touchMove(1, {900, 400});
  });
  step();
  EXPECT_FLOAT_EQ(orbit->distanceCurrent, orbit->distanceMin);
  // Both fingers are lifted before the pitch is set by hand, so no touch is left to steer it in
  // the frames that follow.
  feed.next([](engine::InputState& in) {
    in.touchUp(0, {400, 400});
    in.touchUp(1, {900, 400});
  });
  step();

  // Writes the pitch straight into the orbit, far outside its limits; one frame must bring it back
  // to 80, and -500 to -40.
  orbit->y = 500.0f;
  step();
  EXPECT_FLOAT_EQ(orbit->y, 80.0f);
  orbit->y = -500.0f;
  step();
  EXPECT_FLOAT_EQ(orbit->y, -40.0f);
  orbit->y = 10.0f;
  step();
  const glm::vec3 offset = orbit->transform().position() - jet->transform().position();
  EXPECT_NEAR(glm::length(offset), orbit->distanceCurrent, 1e-3f);
  // Works the pitch back from the camera's position: height over distance is the sine of the
  // angle. With y at 10 the result must be 10 plus the tilt offset, which shows that the offset is
  // added to the view and not stored in y.
  const float pitch = glm::degrees(std::asin(offset.y / glm::length(offset)));
  EXPECT_NEAR(pitch, 10.0f + game::camRot::kTiltOffset, 0.01f);
}

TEST(ClampAngleTest, FoldsOnceThenClamps) {
  // The fold is by 180: -190 becomes -10 and 190 becomes 10, both then within range. 100 and -100
  // are not folded, only clamped to 80 and -40.
  const struct {
    float angle, expected;
  } cases[] = {{-190, -10}, {190, 10}, {100, 80}, {-100, -40}, {30, 30}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(game::camRot::ClampAngle(c.angle, -40, 80), c.expected) << c.angle;
}

class SmoothFollowMenuTest : public testing_support::EngineFixture {};

TEST_F(SmoothFollowMenuTest, ItSettlesBehindAndAboveAMovingTargetAndHoldsItsHeadingWhenItStops) {
  GameObject* target = nullptr;
  game::SmoothFollowMenu* chase = nullptr;
  load("menu2", [&](engine::Scene& s) {
    target = &s.createObject("jet");
    chase = &s.createObject("cam").addComponent<game::SmoothFollowMenu>();
    chase->target = *target;
  });
  // The target has no speed of its own; moving it by 20 * kDt each frame is what the chase camera
  // measures. The 300 frames give the smoothing time to settle.
  for (int k = 0; k < 300; ++k) {  // flying along +x at 20 units a second
    target->transform().setPosition(target->transform().position() + glm::vec3(20.0f * kDt, 0.0f, 0.0f));
    step();
  }
  const glm::vec3 behind = chase->transform().position() - target->transform().position();
  // Flying along +x, behind means negative x, and a heading of 90 degrees faces +x.
  EXPECT_NEAR(behind.x, -chase->distance, 0.5f);
  EXPECT_NEAR(behind.z, 0.0f, 0.5f);
  EXPECT_NEAR(behind.y, chase->height, 0.5f);
  const float heading = chase->wantedRotationAngle;
  EXPECT_NEAR(heading, 90.0f, 1.0f);
  // With no movement there is no direction to take a heading from, so the last one must be kept as
  // it was, not turned back toward zero.
  step(50);  // standing still: the measured speed is 0
  EXPECT_FLOAT_EQ(chase->wantedRotationAngle, heading);
}

}  // namespace
