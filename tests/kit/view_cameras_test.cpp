// The views the player cycles with C, and the chase view that outlives its aircraft.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "kit/view_cameras.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/warn_capture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using kit::ViewCameras;

// Two cameras stand on objects of their own while the cockpit camera is a child of the jet, so
// destroying the jet takes away just that one view.
class ViewCamerasTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().setInputSource(&keys);
    load("views", [&](engine::Scene& s) {
      jet = &s.createObject("jet");
      for (const char* name : {"chase", "wide"}) cams.push_back(&s.createObject(name).addComponent<Camera>());
      cockpit = &s.createObject("cockpit", jet);
      // The cockpit is not in the list yet, so it is turned off by hand; the first test expects it
      // off before it is added.
      cockpit->addComponent<Camera>().setEnabled(false);
      views = &s.createObject("views").addComponent<ViewCameras>();
      views->cameras = {*cams[0], *cams[1]};
    });
    step();
  }
  // The order is chase, wide, cockpit, matching the order in which the views are cycled once the
  // cockpit is added.
  std::vector<bool> on() const {
    return {cams[0]->enabled(), cams[1]->enabled(), cockpit->getComponent<Camera>()->enabled()};
  }
  void pressC() {
    // The helper gets the step as a callback, so the frames that see the key run inside this call.
    testing_support::pressKey(keys, engine::Key::C, [this] { step(); });
  }

  testing_support::FrameInput keys;
  std::vector<Camera*> cams;
  GameObject* jet = nullptr;
  GameObject* cockpit = nullptr;
  ViewCameras* views = nullptr;
};

TEST_F(ViewCamerasTest, OneViewIsOnAndCCyclesThroughThemAll) {
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));
  views->addCamera(*cockpit);
  views->addCamera(*cockpit);  // once only
  EXPECT_EQ(views->cameras.size(), 3u);
  pressC();
  EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
  pressC();
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));
  pressC();
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false}));

  testing_support::WarnCapture warnings;
  // The jet itself carries no camera component, so the list must stay at three and one warning
  // must be given.
  views->addCamera(*jet);
  EXPECT_EQ(views->cameras.size(), 3u);
  // Stops the test here if there is no warning, since the next line reads the first entry.
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_NE(warnings.lines()[0].find("has no camera"), std::string::npos);
}

TEST_F(ViewCamerasTest, WhenTheViewOnGoesWithItsAircraftTheNextTakesOver) {
  views->addCamera(*cockpit);
  // Two presses go from chase past wide to the cockpit, the last in the list, so the takeover has
  // to wrap round to the first.
  pressC();
  pressC();
  ASSERT_EQ(views->currentCamera(), cockpit->getComponent<Camera>());
  scene().destroy(*jet);
  step(2);
  EXPECT_EQ(views->currentCamera(), cams[0]);
  EXPECT_TRUE(cams[0]->enabled());
}

TEST_F(ViewCamerasTest, TheChaseViewTrailsItsTargetAndWatchesWhereItWasWhenTheTargetIsGone) {
  auto& follow = cams[0]->gameObject().addComponent<kit::FollowCamera>();
  follow.target = *jet;
  follow.stiffness = 1000.0f;  // no lag, for the test
  jet->transform().setPosition({100, 50, 0});
  step(3);
  // Copied as a value, because the camera moves on and the later checks compare against this
  // position.
  const glm::vec3 at = cams[0]->transform().position();
  // The jet is not rotated, so the offset can be added in world axes.
  EXPECT_NEAR(glm::distance(at, glm::vec3(100, 50, 0) + follow.offset), 0.0f, 0.1f);
  EXPECT_GT(cams[0]->transform().forward().z, 0.9f) << "looking ahead of the jet";
  scene().destroy(*jet);
  run(8.0);
  const glm::vec3 watching = cams[0]->transform().position();
  EXPECT_GT(watching.y, at.y + 20.0f) << "backed off and up";
  EXPECT_LT(watching.z, at.z - 40.0f);
  // The wreck point is the jet's last position; a dot product above 0.99 means the view points
  // within about 8 degrees of it.
  const glm::vec3 toWreck = glm::normalize(glm::vec3(100, 50, 0) - watching);
  EXPECT_GT(glm::dot(cams[0]->transform().forward(), toWreck), 0.99f) << "looking where the jet was";
}

}  // namespace
