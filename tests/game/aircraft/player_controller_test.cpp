// The keyboard-and-mouse pilot: nothing read and the cursor left alone while
// inactive, A and D cancelling, huge mouse movements, the weapon keys, and the
// cockpit view handed to the scene's views.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/aircraft/player_controller.h"
#include "kit/combat_fixture.h"
#include "kit/flight_physics.h"
#include "kit/target_markers.h"
#include "kit/view_cameras.h"
#include "kit/weapon_selector.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;
using engine::InputState;
using engine::Key;

// Scripted input frames drive one jet, and the tests read the result from its flight, launchers,
// weapon selector and the cursor lock. SetUp installs the input source, builds the jet with two
// launcher children and runs one frame. hold() then feeds and steps frame by frame, and release()
// lifts the keys between the phases of a test. The cockpit test works apart from this fixture,
// with an engine of its own for each layout.
class PlayerControllerTest : public combat_test::CombatFixture {
 protected:
  void SetUp() override {
    eng().setInputSource(&input);
    load("air", [&](engine::Scene& s) {
      GameObject& jet = s.createObject("jet");
      jet.transform().setPosition({0, 800, 0});
      flight = &jet.addComponent<kit::FlightPhysics>();
      // launchers keeps creation order, so launchers[0] is the gun; the second launcher gives R
      // something to switch to.
      for (const char* name : {"gun", "missiles"}) {
        auto& l = s.createObject(name, &jet).addComponent<kit::ProjectileLauncher>();
        l.projectile = combat_test::bareShot();
        launchers.push_back(&l);
      }
      selector = &jet.addComponent<kit::WeaponSelector>();
      controller = &jet.addComponent<game::PlayerController>();
    });
    step();
  }
  // Holds what feed sets (each frame anew) for the frames.
  void hold(int frames, const std::function<void(InputState&)>& feed) {
    for (int i = 0; i < frames; ++i) {
      input.next(feed);
      step();
    }
  }
  void release() {
    input.next([](InputState& in) {
      // Only these inputs are lifted. A test that holds another key has to add it here, or it may
      // stay down into the next phase.
      for (Key k : {Key::A, Key::D, Key::W, Key::R}) in.setKey(k, false);
      in.setMouseButton(0, false);
    });
    step();
  }
  // Signed yaw from straight ahead: 340 degrees reads as -20, so a left turn is negative and both
  // directions can be checked against zero.
  float heading() const { return engine::deltaAngle(0.0f, flight->transform().eulerAngles().y); }
  bool cursorLocked() { return eng().platform().cursorLocked(); }

  testing_support::FrameInput input;
  kit::FlightPhysics* flight = nullptr;
  kit::WeaponSelector* selector = nullptr;
  game::PlayerController* controller = nullptr;
  std::vector<kit::ProjectileLauncher*> launchers;
};

// Shared by the inactive and the active phase, so that Active is the difference between them. D is
// left out because it would cancel A.
const auto kEverything = [](InputState& in) {
  in.addMouseMotion({40, 25});
  for (Key k : {Key::A, Key::W, Key::R}) in.setKey(k, true);
  in.setMouseButton(0, true);
};

TEST_F(PlayerControllerTest, InactiveItReadsNothingAndLeavesTheCursorAlone) {
  controller->Active = false;
  eng().platform().lockCursor(false);  // as the overlay leaves it
  hold(30, kEverything);
  EXPECT_FALSE(cursorLocked());
  EXPECT_EQ(flight->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(flight->speed, flight->cruiseSpeed) << "W was not read";
  EXPECT_EQ(launchers[0]->ammunition, 100) << "Fire1 was not read";
  EXPECT_EQ(selector->current, 0) << "R was not read";

  // R has to come up first: its press fell in the inactive phase, and holding it on would give the
  // active controller no new press to act on.
  release();
  controller->Active = true;
  hold(30, kEverything);
  EXPECT_TRUE(cursorLocked());
  EXPECT_NE(flight->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_GT(flight->speed, flight->cruiseSpeed);
  EXPECT_LT(launchers[0]->ammunition, 100);
  EXPECT_EQ(selector->current, 1) << "R switches once per press, however long it is held";
}

TEST_F(PlayerControllerTest, AAndDTogetherCancel) {
  hold(50, [](InputState& in) { in.setKey(Key::A, true), in.setKey(Key::D, true); });
  EXPECT_NEAR(heading(), 0.0f, 1e-3f);
  release();
  hold(50, [](InputState& in) { in.setKey(Key::D, true); });
  EXPECT_GT(heading(), 20.0f);
  release();
  // This turn starts from a heading beyond +20, so A is held for 100 frames against D's 50: it
  // must undo the right turn before it can pass -20.
  hold(100, [](InputState& in) { in.setKey(Key::A, true); });
  EXPECT_LT(heading(), -20.0f);
}

TEST_F(PlayerControllerTest, HugeMouseMovementsNeverBreakTheFlight) {
  // The largest float is about 3.4e38, so merely doubling 3e38 gives infinity. The three values
  // hit the same jet in turn, so harm done by one would carry on into the next.
  for (float huge : {3e38f, -3e38f, 1e9f}) {
    hold(60, [huge](InputState& in) {
      in.addMouseMotion({huge, -huge});
      in.setKey(Key::W, true);
    });
    const glm::vec3 p = flight->transform().position(), e = flight->transform().eulerAngles();
    for (float v : {p.x, p.y, p.z, e.x, e.y, e.z, flight->speed}) ASSERT_TRUE(std::isfinite(v)) << huge;
  }
}

TEST(PlayerManagerTest, HandsTheCockpitViewToTheSceneViewsWhenThereIsOne) {
  for (bool withCockpit : {true, false}) {
    engine::Engine eng;
    kit::ViewCameras* views = nullptr;
    game::PlayerManager* manager = nullptr;
    eng.catalogue().add("air", [&](engine::Scene& s) {
      views = &s.createObject("views").addComponent<kit::ViewCameras>();
      GameObject& jet = s.createObject("jet");
      auto& markers = jet.addComponent<kit::TargetMarkers>();
      if (withCockpit) {
        GameObject& pit = s.createObject("cockpit", &jet);
        pit.addComponent<engine::Camera>();
        markers.cockpitCamera = pit;
      }
      jet.addComponent<game::PlayerController>();
      manager = &jet.addComponent<game::PlayerManager>();
    });
    eng.loadSceneNow("air");
    // Checked before the first step, so the manager must have both by the time the scene has
    // loaded.
    EXPECT_TRUE(manager->PlayerControl && manager->Indicate);
    eng.step(0.02f);
    EXPECT_EQ(views->cameras.size(), withCockpit ? 1u : 0u);
  }
}

}  // namespace
