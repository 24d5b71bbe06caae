#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST(CanvasScale, FollowsTheScreenFromTheReferenceResolution) {
  struct Case { int w, h; float match, expected; };
  const Case cases[] = {
      {1280, 720, 0.5f, 1.0f},    // the reference itself
      {2560, 1440, 0.5f, 2.0f},   // same shape, twice the pixels
      {640, 360, 0.0f, 0.5f},
      {2560, 720, 0.0f, 2.0f},    // width only
      {2560, 720, 1.0f, 1.0f},    // height only
      {2560, 360, 0.5f, 1.0f},    // log blend: twice as wide, half as tall
  };
  Canvas canvas;
  for (const Case& c : cases) {
    canvas.match = c.match;
    EXPECT_NEAR(Canvas::scaleFactorFor(&canvas, c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h;
  }
  canvas.referenceResolution = {0.0f, 720.0f};  // broken content: no division by zero
  EXPECT_EQ(Canvas::scaleFactorFor(&canvas, 1280, 720), 1.0f);
}

class RectTransformTest : public testing_support::UiFixture {};

TEST_F(RectTransformTest, AnchorsPivotPositionScaleAndRotationPlaceTheElement) {
  RectTransform *corner = nullptr, *stretched = nullptr, *scaled = nullptr, *turned = nullptr, *child = nullptr;
  load("ui", [&](Scene& s) {
    GameObject& root = s.createObject("Canvas");
    root.addComponent<Canvas>();  // scales 1280x720 at 1
    // Top-right corner anchor, pivot at its own top right, pulled 10 px in.
    corner = &s.createObject("corner", &root).addComponent<RectTransform>();
    corner->anchorMin = corner->anchorMax = {1, 1};
    corner->pivot = {1, 1};
    corner->sizeDelta = {200, 50};
    corner->gameObject().transform().setLocalPosition({-10, -10, 0});
    // Stretched with a 20 px margin all round.
    stretched = &s.createObject("stretched", &root).addComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {-40, -40};
    // Scaled about its pivot.
    scaled = &s.createObject("scaled", &root).addComponent<RectTransform>();
    scaled->sizeDelta = {100, 40};
    scaled->gameObject().transform().setLocalScale({2, 0.5f, 1});
    // A quarter turn swaps its on-screen width and height.
    turned = &s.createObject("turned", &root).addComponent<RectTransform>();
    turned->sizeDelta = {100, 40};
    turned->gameObject().transform().setLocalEulerAngles({0, 0, 90});
    // A child of the corner element, at its bottom-left corner.
    child = &s.createObject("child", &corner->gameObject()).addComponent<RectTransform>();
    child->anchorMin = child->anchorMax = {0, 0};
    child->sizeDelta = {10, 10};
  });
  expectRect(corner->screenRect(), 1280 - 10 - 200, 720 - 10 - 50, 200, 50);
  expectRect(stretched->screenRect(), 20, 20, 1240, 680);
  expectRect(scaled->screenRect(), 640 - 100, 360 - 10, 200, 20);
  expectRect(turned->screenRect(), 640 - 20, 360 - 50, 40, 100);
  expectRect(child->screenRect(), 1070 - 5, 660 - 5, 10, 10);

  glm::vec2 local;
  ASSERT_TRUE(turned->screenPointToLocal({640, 400}, local));  // 40 px above centre
  EXPECT_NEAR(local.x, 40.0f, 1e-3f);  // the turned element's +x points up
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
  RectTransform* rt = nullptr;
  auto* platform = dynamic_cast<HeadlessPlatform*>(&eng().platform());
  ASSERT_NE(platform, nullptr);
  platform->setScreenSize(2560, 1440);
  load("ui", [&](Scene& s) {
    GameObject& root = s.createObject("Canvas");
    root.addComponent<Canvas>();
    rt = &s.createObject("button", &root).addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {100, 50};
    rt->setAnchoredPosition({20, 20});
  });
  expectRect(rt->screenRect(), 40, 40, 200, 100);
  glm::vec2 local;
  ASSERT_TRUE(rt->screenPointToLocal({140, 90}, local));
  EXPECT_NEAR(local.x, 50.0f, 1e-3f);
  EXPECT_NEAR(local.y, 25.0f, 1e-3f);

  rt->gameObject().transform().setLocalScale({0, 0, 1});  // collapsed: no local point exists
  EXPECT_FALSE(rt->screenPointToLocal({140, 90}, local));
}
