#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"
#include "kit/screen_joystick.h"

using namespace engine;

class ScreenJoystickTest : public testing_support::UiFixture {
 protected:
  // A 200 px stick base at (200, 200) with a knob, and a fire button on the right.
  void build() {
    load("hud", [&](Scene& s) {
      GameObject& canvas = addCanvas(s).gameObject();
      GameObject& base = addImage(s, "stick", canvas, {200, 200}, {200, 200});
      stick = &base.addComponent<kit::ScreenJoystick>();
      addImage(s, "knob", base, {200, 200}, {80, 80});
      auto& fire = addImage(s, "fire", canvas, {1100, 200}, {150, 150}).addComponent<Button>();
      fire.onClick = [this] { ++shots; };
    });
    step();
  }
  glm::vec2 knobOffset() { return scene().find("knob")->getComponent<RectTransform>()->anchoredPosition(); }

  kit::ScreenJoystick* stick = nullptr;
  int shots = 0;
};

TEST_F(ScreenJoystickTest, OneFingerSteersWhileAnotherPressesAButton) {
  build();
  input.touchDown(0, {200, 200});
  step();
  EXPECT_EQ(stick->deflection(), glm::vec2(0.0f));
  input.touchMove(0, {250, 200});  // half way right
  step();
  EXPECT_NEAR(stick->deflection().x, 0.5f, 1e-4f);
  EXPECT_NEAR(knobOffset().x, 50.0f, 1e-3f);

  tap(1, {1100, 200});  // a second finger fires meanwhile
  EXPECT_EQ(shots, 1);
  EXPECT_NEAR(stick->deflection().x, 0.5f, 1e-4f);
  EXPECT_EQ(stick->heldBy(), 0);

  input.touchDown(2, {200, 250});  // a third finger on the stick does not take it over
  step();
  input.touchMove(2, {200, 300});
  step();
  EXPECT_NEAR(stick->deflection().x, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->deflection().y, 0.0f, 1e-4f);
  input.touchUp(2, {200, 300});

  input.touchMove(0, {200, 900});  // far beyond the rim: clamped to full up
  step();
  EXPECT_NEAR(stick->deflection().y, 1.0f, 1e-4f);
  EXPECT_NEAR(stick->deflection().x, 0.0f, 1e-4f);

  input.touchUp(0, {200, 900});
  step(10);  // released: springs back
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->deflection(), glm::vec2(0.0f));
  EXPECT_EQ(knobOffset(), glm::vec2(0.0f));
}

TEST_F(ScreenJoystickTest, TheMouseDragsItDiagonallyWithinTheCircle) {
  build();
  input.mouseDown({200, 200});
  step();
  input.mouseMove({400, 400});  // diagonal, beyond the rim
  step();
  const glm::vec2 d = stick->deflection();
  EXPECT_NEAR(d.x, 0.70711f, 1e-4f);
  EXPECT_NEAR(d.y, 0.70711f, 1e-4f);
  eng().setTimeScale(0.0f);  // paused games still see the stick settle
  input.mouseUp({400, 400});
  step(10);
  EXPECT_EQ(stick->deflection(), glm::vec2(0.0f));
}
