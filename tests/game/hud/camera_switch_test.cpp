// The view switch between the chase view and the cockpit view.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/hud/camera_switch.h"
#include "game/missions/gui.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;

// Plays the view switch through whole frames: build() loads a scene with or without a cockpit
// camera, pressC() feeds a key press and its release, and the tests then compare the switch's flag
// with the camera and crosshair objects. The flag and the mission-complete flag are static, so
// they outlive both scenes and tests, and reset() has to clear them on either side of a test. The
// object pointers belong to the scene loaded last and change with the next build().
class CameraSwitchTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    reset();
    eng().setInputSource(&feed);
  }
  void TearDown() override { reset(); }
  static void reset() {
    game::CameraSwitch::c = false;
    game::gui::MComp = false;
  }

  // Without a cockpit camera cockpitCam is left as it was, null in a fresh fixture, so such a test
  // must not dereference it.
  void build(bool withCockpit, bool cockpitOn = false) {
    load("s", [&](engine::Scene& s) {
      if (withCockpit) {
        GameObject& cockpit = s.createObject("cockpit");
        cockpit.setTag("cockpitcam");
        cockpitCam = &cockpit.addComponent<engine::Camera>();
        cockpitCam->setEnabled(cockpitOn);
      }
      crosshairCam = &s.createObject("Crosshair camera");
      crosshair = &s.createObject("crosshair");
      crosshair->setTag("Crosshair");
      s.createObject("controller").addComponent<game::CameraSwitch>().CrossHairCam = *crosshairCam;
    });
    // The checks made right after build() rely on this frame, in which the switch takes its
    // starting view from the scene.
    step();
  }
  // The release gets a frame of its own, so that a second call counts as a new press and not as a
  // key still held down.
  void pressC() {
    feed.next([](engine::InputState& in) { in.setKey(engine::Key::C, true); });
    step();
    feed.next([](engine::InputState& in) { in.setKey(engine::Key::C, false); });
    step();
  }

  testing_support::FrameInput feed;
  engine::Camera* cockpitCam = nullptr;
  GameObject* crosshair = nullptr;
  GameObject* crosshairCam = nullptr;
};

TEST_F(CameraSwitchTest, CTogglesCockpitAndBackToChaseWithCrosshair) {
  build(true);
  EXPECT_FALSE(cockpitCam->enabled()) << "the scene's start state is kept until the first toggle";
  pressC();
  EXPECT_TRUE(game::CameraSwitch::c);
  EXPECT_TRUE(cockpitCam->enabled());
  EXPECT_FALSE(crosshair->activeSelf());
  EXPECT_FALSE(crosshairCam->activeSelf());
  pressC();
  EXPECT_FALSE(game::CameraSwitch::c);
  EXPECT_FALSE(cockpitCam->enabled());
  EXPECT_TRUE(crosshair->activeSelf());
  EXPECT_TRUE(crosshairCam->activeSelf());
}

TEST_F(CameraSwitchTest, LeavingTheCockpitAfterMissionCompleteKeepsTheCrosshairCameraOff) {
  build(true);
  pressC();
  // Set while the cockpit view is on, so only the way back sees it: the crosshair returns, but its
  // camera object stays inactive.
  game::gui::MComp = true;
  pressC();
  EXPECT_TRUE(crosshair->activeSelf());
  EXPECT_FALSE(crosshairCam->activeSelf());
}

TEST_F(CameraSwitchTest, WithoutCockpitCameraTheFlagAndCrosshairStillToggle) {
  build(false);
  pressC();
  EXPECT_TRUE(game::CameraSwitch::c);
  EXPECT_FALSE(crosshair->activeSelf());
  pressC();
  EXPECT_FALSE(game::CameraSwitch::c);
  EXPECT_TRUE(crosshair->activeSelf());
}

TEST_F(CameraSwitchTest, FlagClearedElsewhereMakesTheNextToggleEnterTheCockpitAgain) {
  build(true);
  pressC();
  // Only the flag changes here; the cockpit camera stays enabled. The toggle goes by the flag, so
  // it enters the cockpit again instead of leaving it.
  game::CameraSwitch::c = false;  // e.g. the mission controller on pause
  scene().findComponent<game::CameraSwitch>()->CockPitView();
  EXPECT_TRUE(game::CameraSwitch::c);
  EXPECT_TRUE(cockpitCam->enabled());
  EXPECT_FALSE(crosshair->activeSelf());
}

TEST_F(CameraSwitchTest, AStartingSceneTakesItsViewFromItsCockpitCameraNotFromTheLastScene) {
  build(true);
  pressC();
  ASSERT_TRUE(game::CameraSwitch::c);
  build(true);  // the same mission again, left in the cockpit view
  EXPECT_FALSE(game::CameraSwitch::c);
  pressC();  // the first press enters the cockpit
  EXPECT_TRUE(game::CameraSwitch::c);
  EXPECT_TRUE(cockpitCam->enabled());

  // The flag is false and must become true without a key press, so the first press then leaves the
  // cockpit.
  build(true, true);  // a scene that starts in the cockpit
  EXPECT_TRUE(game::CameraSwitch::c);
  pressC();
  EXPECT_FALSE(cockpitCam->enabled());
}

}  // namespace
