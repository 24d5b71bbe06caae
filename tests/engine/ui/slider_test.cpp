/*
 * Checks that a Slider turns pointer positions into values, moves its fill and handle to match,
 * and keeps its value in range. The fixture's build makes the slider with its child rects and logs
 * value changes. Tests set the range after build, then drag or assign values and step a frame
 * before reading the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

class SliderTest : public testing_support::UiFixture {
 protected:
  // A 400 x 40 slider centred on screen: track from x = 440 to 840.
  Slider& build(SliderDirection dir = SliderDirection::LeftToRight) {
    load("ui", [&](Scene& s) {
      GameObject& canvas = addCanvas(s).gameObject();
      GameObject& root = addImage(s, "slider", canvas, {640, 360}, {400, 40});
      slider = &root.addComponent<Slider>();
      slider->direction = dir;
      GameObject& area = s.createObject("fill area", &root);
      // The area matches the slider's rect, so anchors of the fill and handle are fractions of the
      // track.
      area.addComponent<RectTransform>().stretchToParent();
      GameObject& fill = s.createObject("fill", &area);
      fill.addComponent<RectTransform>();
      fill.addComponent<Image>();
      GameObject& handle = s.createObject("handle", &area);
      handle.addComponent<RectTransform>().sizeDelta = {20, 0};
      handle.addComponent<Image>();
      slider->fillRect = fill.getComponent<RectTransform>();
      slider->handleRect = handle.getComponent<RectTransform>();
      slider->onValueChanged = [this](float v) { changes.push_back(v); };
    });
    return *slider;
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, MouseDragSetsTheValueAndMovesFillAndHandle) {
  build();
  slider->minValue = 0;
  slider->maxValue = 200;
  input.mouseDown({540, 360});  // a quarter of the way
  step();
  EXPECT_NEAR(slider->value, 50.0f, 1e-3f);
  EXPECT_NEAR(slider->normalizedValue(), 0.25f, 1e-5f);
  // Just x matters for this direction: (740 - 440) / 400 = 0.75, and 0.75 of 200 is 150, whatever
  // y is.
  input.mouseMove({740, 900});  // off the slider, still dragging
  step();
  EXPECT_NEAR(slider->value, 150.0f, 1e-3f);
  input.mouseMove({2000, 360});  // past the end clamps
  step();
  EXPECT_EQ(slider->value, 200.0f);
  input.mouseUp({2000, 360});
  step();
  // One entry for each new value; the release at the same spot adds none.
  EXPECT_EQ(changes, (std::vector<float>{50.0f, 150.0f, 200.0f}));
  EXPECT_EQ(slider->fillRect->anchorMax.x, 1.0f);
  EXPECT_EQ(slider->handleRect->anchorMin.x, 1.0f);
  input.mouseMove({440, 360});  // moving without a press changes nothing
  step();
  EXPECT_EQ(slider->value, 200.0f);
}

TEST_F(SliderTest, FingerDragOnAReversedWholeNumberSlider) {
  build(SliderDirection::RightToLeft);
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  input.touchDown(2, {540, 360});  // a quarter from the left is three quarters from the right
  step();
  EXPECT_EQ(slider->value, 8.0f);  // 7.5 rounds to 8
  // The fill grows from the right edge, so at 8 of 10 its left anchor is 1 - 0.8 = 0.2.
  EXPECT_NEAR(slider->fillRect->anchorMin.x, 0.2f, 1e-5f);
  // 10 px from the right end is 10 / 400 * 10 = 0.25, which rounds to 0.
  input.touchMove(2, {830, 360});
  step();
  EXPECT_EQ(slider->value, 0.0f);
  input.touchUp(2, {830, 360});
  step();
}

TEST_F(SliderTest, ValuesSetInCodeAreKeptInRange) {
  build();
  slider->minValue = -1;
  slider->maxValue = 1;
  // Writing the field bypasses any check, so the value is brought into range by the next step.
  slider->value = 5;
  step();
  EXPECT_EQ(slider->value, 1.0f);
  // Takes effect without a step: halfway from -1 to 1 is 0.
  slider->setNormalizedValue(0.5f);
  EXPECT_EQ(slider->value, 0.0f);
  slider->value = std::nanf("");
  step();
  EXPECT_EQ(slider->value, -1.0f);
  slider->minValue = slider->maxValue = 3;  // an empty range reads 0
  EXPECT_EQ(slider->normalizedValue(), 0.0f);
  // Just setNormalizedValue reported a change. The corrections of 5 to 1 and of NaN to the minimum
  // were made without a callback.
  EXPECT_EQ(changes, (std::vector<float>{0.0f}));
}
