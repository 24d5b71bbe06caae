#include "game/hud/radial_slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "support/log_capture.h"
#include "support/warn_capture.h"

using namespace engine;
using game::RadialSlider;

namespace {

constexpr float kArc = RadialSlider::kArc;

// A point `degrees` counter-clockwise from the dial's left, at `radius` from its centre (y up).
glm::vec2 fromLeft(float degrees, float radius = 1.0f) {
  const float r = glm::radians(180.0f + degrees);
  return {radius * std::cos(r), radius * std::sin(r)};
}

TEST(RadialSliderAngle, ReadsTheTurnFromTheLeftAndHoldsItToTheArc) {
  struct Case {
    const char* what;
    glm::vec2 local;
    float angle;
  };
  const Case cases[] = {
      {"straight down", {0, -50}, kArc},
      {"right", {50, 0}, kArc},
      {"up", {0, 50}, kArc},
      {"107 degrees past the right", fromLeft(180.0f + 107.0f, 50), kArc},
      {"109 degrees past the right reads as the start", fromLeft(180.0f + 109.0f, 50), 0.0f},
      {"just above the left", {-50, 0.01f}, 0.0f},
      {"exactly left", {-50, 0}, 0.0f},
      {"just below the left", {-50, -0.01f}, 0.01f / 50.0f / 6.2831853f},
      {"40.5 degrees below the left", fromLeft(40.5f, 50), 40.5f / 360.0f},
      {"the very centre", {0, 0}, kArc},
      {"far off, huge coordinates", {-3e30f, -1e30f}, std::atan(1.0f / 3.0f) / 6.2831853f},
  };
  for (const Case& c : cases) EXPECT_NEAR(RadialSlider::angleAt(c.local), c.angle, 1e-5f) << c.what;
}

// Euler z as read back (0..360) turned into -180..180.
float signedZ(const Transform& t) {
  const float z = t.localEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class RadialSliderTest : public testing_support::UiFixture {
 protected:
  static constexpr glm::vec2 kCentre{400, 300};

  // A 200 px dial at (400, 300) with a knob and a label under it, in a scene of the given name.
  void build(const std::string& sceneName, float startAngle = 0.0f) {
    load(sceneName, [this, startAngle](Scene& s) {
      GameObject& canvas = addCanvas(s).gameObject();
      GameObject& d = addImage(s, "dial", canvas, kCentre, {200, 200});
      auto* image = d.getComponent<Image>();
      image->type = ImageType::Filled;
      image->fillOrigin = fill_origin::RadialLeft;
      image->fillClockwise = false;
      image->fillAmount = 0.0f;
      dial = &d.addComponent<RadialSlider>();
      dial->angle = startAngle;
      GameObject& knob = addImage(s, "knob", d, kCentre, {100, 10});
      knob.transform().setLocalEulerAngles({0, 0, 5});
      dial->Knob = knob.getComponent<Image>();
      GameObject& label = addImage(s, "label", d, kCentre - glm::vec2(0, 130), {80, 30});
      label.addComponent<Text>().text = "?";
      addImage(s, "elsewhere", canvas, {900, 300}, {100, 100});
    });
    step();
  }
  float fill() const { return dial->gameObject().getComponent<Image>()->fillAmount; }
  std::string label() { return scene().find("label")->getComponent<Text>()->text; }
  float knobZ() { return signedZ(scene().find("knob")->transform()); }
  void mouseTo(glm::vec2 p) {
    input.mouseMove(p);
    step(2);
  }
  void pressAt(glm::vec2 p) {
    input.mouseDown(p);
    step(2);
  }
  void release(glm::vec2 p) {
    input.mouseUp(p);
    step(2);
  }
  glm::vec2 at(float degreesFromLeft, float radius = 60.0f) { return kCentre + fromLeft(degreesFromLeft, radius); }

  RadialSlider* dial = nullptr;
};

TEST_F(RadialSliderTest, DraggingTurnsFillValueLabelAndKnobAndHoldsAtTheEndOfTheArc) {
  build("Scene2d");
  EXPECT_EQ(RadialSlider::RadialSliderValue, 0.0f);
  EXPECT_EQ(label(), "0");
  EXPECT_NEAR(knobZ(), -28.75f, 1e-3f);

  testing_support::LogCapture log({"1"});
  mouseTo(at(40.5f));
  pressAt(at(40.5f));
  EXPECT_TRUE(dial->isPointerDown);
  EXPECT_NEAR(dial->angle, 40.5f / 360.0f, 1e-5f);
  EXPECT_NEAR(fill(), dial->angle, 1e-6f);
  EXPECT_NEAR(RadialSlider::RadialSliderValue, 40.5f / 360.0f / kArc, 1e-4f);
  EXPECT_EQ(label(), "40");
  EXPECT_NEAR(knobZ(), 40.0f - 28.75f, 1e-3f);
  EXPECT_NEAR(scene().find("knob")->transform().localEulerAngles().x, 0.0f, 1e-4f);

  mouseTo(at(150.0f));  // past the end, into the lower right: full
  EXPECT_FLOAT_EQ(dial->angle, kArc);
  EXPECT_FLOAT_EQ(fill(), kArc);
  EXPECT_FLOAT_EQ(RadialSlider::RadialSliderValue, 1.0f);
  EXPECT_EQ(label(), "59");
  EXPECT_NEAR(knobZ(), 30.25f, 1e-3f);
  EXPECT_FALSE(log.lines.empty()) << "each tracked step logs the value";

  release(at(150.0f));
  EXPECT_FALSE(dial->isPointerDown);
  mouseTo(at(20.0f));  // hovering without a press moves nothing
  EXPECT_FLOAT_EQ(RadialSlider::RadialSliderValue, 1.0f);
}

TEST_F(RadialSliderTest, ADragOverTheLeftWrapsToTheStartNotTheEnd) {
  build("Scene1d");
  mouseTo(at(10.0f));
  pressAt(at(10.0f));
  EXPECT_NEAR(dial->angle, 10.0f / 360.0f, 1e-5f);
  for (float deg : {5.0f, 1.0f, -1.0f, -10.0f, -60.0f}) {  // up over the left and on round the top
    mouseTo(at(deg));
    if (deg < 0.0f) {
      EXPECT_EQ(dial->angle, 0.0f) << deg;
    }
  }
  EXPECT_EQ(RadialSlider::RadialSliderValue, 0.0f);
  EXPECT_EQ(label(), "0");
  mouseTo(at(-75.0f));  // over the top into the upper right, 105 degrees past the right: full again
  EXPECT_FLOAT_EQ(RadialSlider::RadialSliderValue, 1.0f);
  mouseTo(at(30.0f));  // and back down below the left
  EXPECT_NEAR(RadialSlider::RadialSliderValue, 30.0f / 360.0f / kArc, 1e-4f);
}

TEST_F(RadialSliderTest, OnlyAPressOnTheDialWhileOverItMovesIt) {
  build("Scene1d");
  // Pressed elsewhere and slid on: not the dial's press.
  mouseTo({900, 300});
  pressAt({900, 300});
  mouseTo(at(40.5f));
  EXPECT_FALSE(dial->isPointerDown);
  EXPECT_EQ(dial->angle, 0.0f);
  release(at(40.5f));

  // Pressed on it, then slid off: tracking stops while the button is still down...
  pressAt(at(20.5f));
  EXPECT_NEAR(dial->angle, 20.5f / 360.0f, 1e-5f);
  mouseTo(kCentre + glm::vec2(-150, -60));  // outside the dial, where it would read 21.8 degrees
  EXPECT_TRUE(dial->isPointerDown);
  EXPECT_NEAR(dial->angle, 20.5f / 360.0f, 1e-5f);
  // ...and coming back over it picks the drag up again.
  mouseTo(at(40.5f));
  EXPECT_NEAR(dial->angle, 40.5f / 360.0f, 1e-5f);
  release(at(40.5f));

  // A second finger coming and going on the dial neither takes it over nor stops it following the first.
  input.touchDown(3, at(10.5f));
  step(2);
  input.touchDown(4, at(50.5f));
  step(2);
  input.touchUp(4, at(50.5f));
  step(2);
  input.touchMove(3, at(30.5f));
  step(2);
  EXPECT_NEAR(dial->angle, 30.5f / 360.0f, 1e-5f);
  input.touchUp(3, at(30.5f));
  step(2);
  EXPECT_FALSE(dial->isPointerDown);
}

TEST_F(RadialSliderTest, Scene4dStartsFullAndEveryOtherSceneResetsTheSharedValue) {
  build("Scene4d");
  EXPECT_FLOAT_EQ(RadialSlider::RadialSliderValue, 1.0f);
  EXPECT_FLOAT_EQ(dial->angle, kArc);
  EXPECT_FLOAT_EQ(fill(), kArc);
  EXPECT_EQ(label(), "59");
  EXPECT_NEAR(knobZ(), 30.25f, 1e-3f);

  build("Scene5d", 0.1f);  // the value outlives the scene until the next dial starts
  EXPECT_EQ(RadialSlider::RadialSliderValue, 0.0f);
  EXPECT_FLOAT_EQ(dial->angle, 0.1f) << "the scene's own position is kept";
  EXPECT_EQ(label(), "36");
}

TEST_F(RadialSliderTest, ADamagedStartingAngleStartsAtZeroWithAWarning) {
  int round = 0;
  for (float bad : {NAN, INFINITY, -0.2f, 5.0f}) {
    testing_support::WarnCapture warns;
    build("Scene" + std::to_string(++round), bad);
    EXPECT_EQ(dial->angle, 0.0f) << bad;
    EXPECT_NEAR(knobZ(), -28.75f, 1e-3f) << bad;
    ASSERT_EQ(warns.lines().size(), 1u) << bad;
    EXPECT_NE(warns.lines()[0].find("angle"), std::string::npos);
  }
}

TEST_F(RadialSliderTest, WithoutACanvasItWarnsOnEachEntryAndStaysPut) {
  load("Scene2d", [&](Scene& s) {
    GameObject& d = s.createObject("loose dial");
    d.addComponent<RectTransform>().sizeDelta = {200, 200};
    dial = &d.addComponent<RadialSlider>();
  });
  step();
  testing_support::WarnCapture warns;
  PointerEvent e;
  e.position = {640, 300};
  for (int i = 0; i < 2; ++i) {
    dial->onPointerEnter(e);
    dial->onPointerDown(e);
    step(2);
    dial->onPointerUp(e);
    dial->onPointerExit(e);
  }
  EXPECT_EQ(warns.lines(), std::vector<std::string>(2, "Could not find GraphicRaycaster and/or StandaloneInputModule"));
  EXPECT_EQ(dial->angle, 0.0f);
}

}  // namespace
