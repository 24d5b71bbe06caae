// Two-finger pinch zoom of the field of view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/hud/camera_zoom_pinch.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/log_capture.h"

namespace {

// Plays short finger gestures against a camera at a known field of view and checks the zoom that
// results. gesture() spends three frames on putting down, moving and lifting the fingers, so the
// zoom has one frame of movement to react to. A gesture changes the field of view by 4 or not at
// all, within the limits 40 and 90.
struct Finger {
  glm::vec2 from, to;  // to == from: the finger rests
};

class CameraZoomPinchTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().setInputSource(&feed);
    load("s", [&](engine::Scene& s) {
      GameObject& o = s.createObject("cam");
      cam = &o.addComponent<engine::Camera>();
      o.addComponent<game::CameraZoomPinch>().selectedCamera = cam;
    });
  }
  using GameObject = engine::GameObject;

  // Puts the fingers down in one frame and moves them in the next.
  void gesture(const std::vector<Finger>& fingers) {
    feed.next([fingers](engine::InputState& in) {
      // The position in the list serves as the touch id in all three frames, which ties a finger's
      // move and lift to its own touch.
      for (std::size_t i = 0; i < fingers.size(); ++i) in.touchDown(static_cast<int>(i), fingers[i].from);
    });
    step();
    // A resting finger gets no move event, which is what the "one of two resting" case depends on.
    feed.next([fingers](engine::InputState& in) {
      for (std::size_t i = 0; i < fingers.size(); ++i)
        if (fingers[i].to != fingers[i].from) in.touchMove(static_cast<int>(i), fingers[i].to);
    });
    step();
    // Lifting all fingers lets the next gesture start from none; otherwise the finger counts of
    // successive cases would mix.
    feed.next([fingers](engine::InputState& in) {
      for (std::size_t i = 0; i < fingers.size(); ++i) in.touchUp(static_cast<int>(i), fingers[i].to);
    });
    step();
  }

  testing_support::FrameInput feed;
  engine::Camera* cam = nullptr;
  testing_support::LogCapture log{"zoomin", "zoomout"};
};

TEST_F(CameraZoomPinchTest, OnlyTwoMovingFingersZoomByAWholeStep) {
  struct Case {
    const char* what;
    std::vector<Finger> fingers;
    float fov;
  };
  const Finger left{{100, 300}, {90, 300}}, right{{200, 300}, {210, 300}};
  // The change in finger distance decides the direction. Spreading goes from 100 to 120 and gives
  // 60 - 4 = 56; closing goes from 100 to 80 and gives 64. In the last case the distance goes from
  // 100 to 101, and a growth of exactly 1 still counts as zooming out.
  const std::vector<Case> cases = {
      {"one finger", {left}, 60},
      {"three fingers", {left, right, {{400, 400}, {420, 400}}}, 60},
      {"one of two resting", {left, {{200, 300}, {200, 300}}}, 60},
      {"too slow", {{{100, 300}, {99.95f, 300}}, {{200, 300}, {200.05f, 300}}}, 60},
      {"spread zooms in", {left, right}, 56},
      {"closing zooms out", {{{100, 300}, {110, 300}}, {{200, 300}, {190, 300}}}, 64},
      {"grows by exactly 1 zooms out", {{{100, 300}, {101, 300}}, {{200, 300}, {202, 300}}}, 64},
  };
  for (const Case& c : cases) {
    // Zoom steps add up on the same camera, so each case starts again from 60.
    cam->fieldOfView = 60;
    gesture(c.fingers);
    EXPECT_FLOAT_EQ(cam->fieldOfView, c.fov) << c.what;
  }
}

TEST_F(CameraZoomPinchTest, FieldOfViewStaysWithin40And90AndLogsTheDirection) {
  // A full step would give 42 - 4 = 38, and 88 + 4 = 92 below, so both gestures run into a limit.
  cam->fieldOfView = 42;
  gesture({{{100, 300}, {90, 300}}, {{200, 300}, {210, 300}}});
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  cam->fieldOfView = 88;
  gesture({{{100, 300}, {110, 300}}, {{200, 300}, {190, 300}}});
  EXPECT_FLOAT_EQ(cam->fieldOfView, 90);
  // One line per gesture also shows that a gesture zooms in a single frame, although it lasts
  // three.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"zoomin", "zoomout"}));
}

}  // namespace
