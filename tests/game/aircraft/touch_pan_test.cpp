// Touch-drag pan of the main camera within its bounds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/aircraft/touch_pan.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"

namespace {

using engine::GameObject;

// Pans the scene's main camera by touch drags and checks speed, bounds, build-up and decay.
// build() makes a fresh scene with a tagged camera and one pan component, then steps once; tests
// either set Mag directly or send touches through feed, and read the outcome from camPos().
class TouchPanTest : public testing_support::EngineFixture {
 protected:
  int builds_ = 0;  // each build is a scene of its own
  template <class Pan>
  Pan& build(glm::vec3 camPos) {
    Pan* pan = nullptr;
    eng().setInputSource(&feed);
    load(std::string("s").append(std::to_string(++builds_)), [&](engine::Scene& s) {
      cam = &s.createObject("Main Camera");
      cam->setTag("MainCamera");
      cam->addComponent<engine::Camera>();
      cam->transform().setPosition(camPos);
      pan = &s.createObject("pan").addComponent<Pan>();
      pan->minX = -10;
      pan->maxX = 10;
      // minY and maxY bound the camera's world z, since a vertical drag moves it along z and
      // leaves its height alone.
      pan->minY = -10;
      pan->maxY = 10;
    });
    step();
    return *pan;
  }
  glm::vec3 camPos() const { return cam->transform().position(); }

  testing_support::FrameInput feed;
  GameObject* cam = nullptr;
};

TEST_F(TouchPanTest, PanSpeedFollowsTheHeldDragWithEachTwinsFactor) {
  struct Case {
    const char* name;
    float factor;
  };
  for (const Case& c : {Case{"TM1", 0.035f}, Case{"TM", 0.15f}}) {
    game::TouchPan& pan = c.factor < 0.1f ? static_cast<game::TouchPan&>(build<game::TM1>({0, 5, 0}))
                                          : static_cast<game::TouchPan&>(build<game::TM>({0, 5, 0}));
    // With 0.02 s frames TM1 moves x by -20 * 0.02 * 0.035 = -0.014 and z by +0.007; TM moves them
    // by -0.06 and +0.03.
    pan.Mag = {20, 10};  // a drag right and down the screen
    step();
    EXPECT_NEAR(camPos().x, -20 * kDt * c.factor, 1e-5) << c.name;
    EXPECT_NEAR(camPos().z, 10 * kDt * c.factor, 1e-5) << c.name;
    EXPECT_FLOAT_EQ(camPos().y, 5) << c.name;
  }
}

TEST_F(TouchPanTest, AnAxisAlreadyOutOfBoundsIsOnlyClampedBack) {
  auto& pan = build<game::TM1>({0, 0, 0});
  cam->transform().setPosition({10.5f, 0, 10.5f});
  // Panning would move each axis by 1000 * 0.02 * 0.035 = 0.7, from 10.5 to 9.8. Ending at exactly
  // 10 shows that the clamp acted and the pan did not.
  pan.Mag = {1000, -1000};  // panning would bring both axes back inside
  step();
  EXPECT_FLOAT_EQ(camPos().x, 10);
  EXPECT_FLOAT_EQ(camPos().z, 10);
}

TEST_F(TouchPanTest, DragAccumulatesWhileFire1IsHeldAndDecaysAfterLift) {
  auto& pan = build<game::TM1>({0, 0, 0});
  // A real finger presses "Fire1" and feeds the touch handlers.
  feed.next([](engine::InputState& in) { in.touchDown(0, {100, 100}); });
  step();
  feed.next([](engine::InputState& in) { in.touchMove(0, {140, 100}); });
  step();
  EXPECT_FLOAT_EQ(pan.Mag.x, 40);
  feed.next([](engine::InputState& in) { in.touchUp(0, {140, 100}); });
  step();
  EXPECT_TRUE(pan.FingerUp);
  EXPECT_EQ(pan.Previous, glm::vec2(0));
  run(2.0);
  // Two seconds bring 40 below 1 but not to zero, so the drag fades out rather than being cut off
  // at the lift.
  EXPECT_LT(pan.Mag.x, 1.0f);
  EXPECT_GT(pan.Mag.x, 0.0f);
  EXPECT_LT(camPos().x, 0.0f) << "a drag to the right moves the camera toward -x";
}

TEST_F(TouchPanTest, MovesWithoutFire1AreIgnored) {
  auto& pan = build<game::TM1>({0, 0, 0});
  // A nonzero start, so that either storing the new position or resetting to zero would show.
  pan.Previous = {5, 5};
  pan.Moved1(0, {50, 50});  // no button held in this frame
  EXPECT_EQ(pan.Mag, glm::vec2(0));
  EXPECT_EQ(pan.Previous, glm::vec2(5, 5));
}

}  // namespace
