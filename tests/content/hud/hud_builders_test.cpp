// The HUD builders put an element's pivot at its offset from the anchor, and
// a stretched text covers its parent in the look it is given.
#include "content/hud/hud_builders.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

using content::UiPlacement;
using engine::GameObject;
using engine::Scene;

class HudBuilders : public testing_support::EngineFixture {
 protected:
  // A 1280 x 720 canvas on a 1280 x 720 screen: canvas units are pixels.
  GameObject& canvas(Scene& s) {
    GameObject& c = s.createObject("HUD");
    c.addComponent<engine::Canvas>();
    return c;
  }
};

// Each case loads a scene of its own, named after the case, so no element is laid out beside
// another's.
TEST_F(HudBuilders, ThePivotSitsAtTheOffsetFromTheAnchor) {
  struct Case {
    const char* what;
    UiPlacement placement;
    engine::Rect expected;  // screen pixels from the bottom left
  };
  // The pivot lands at anchor times screen size plus offset, and the rect hangs from it by pivot
  // times size. Centred: 640 - 50 = 590 and 360 - 20 = 340. Bottom right: the pivot is at 1280 -
  // 44 = 1236, so the left edge is 1236 - 64 = 1172. Top left: the pivot is at (580, 720 - 470 =
  // 250), and half of 80 off each gives (540, 210).
  const Case cases[] = {
      {"centred", {.size = {100, 40}}, {590, 340, 100, 40}},
      {"bottom right, pulled in",
       {.anchor = {1, 0}, .pivot = {1, 0}, .offset = {-44, 40}, .size = {64, 330}},
       {1172, 40, 64, 330}},
      {"top left, pivot at the centre",
       {.anchor = {0, 1}, .offset = {580, -470}, .size = {80, 80}},
       {540, 210, 80, 80}},
  };
  for (const Case& c : cases) {
    GameObject* element = nullptr;
    load(c.what, [&](Scene& s) { element = &content::addUiElement(s, c.what, canvas(s), c.placement); });
    const engine::Rect r = element->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.what;
  }
}

TEST_F(HudBuilders, AStretchedTextCoversItsParentInItsLook) {
  // Both are set while load builds the scene and read afterwards; the scene owns the objects, so
  // they hold as long as it stays loaded.
  GameObject* parent = nullptr;
  engine::Text* text = nullptr;
  load("text", [&](Scene& s) {
    // Off centre on purpose: the panel's rect is (590, 380, 300, 60), so a text laid out against
    // the canvas instead of its parent would not match.
    parent = &content::addUiElement(s, "Panel", canvas(s), {.offset = {100, 50}, .size = {300, 60}});
    text = &content::addStretchedText(s, "Panel label", *parent, "ALT 0",
                                      {.size = 22, .align = engine::TextAlign::MiddleLeft, .colour = {1, 0, 0, 1},
                                       .bold = true});
  });
  EXPECT_EQ(text->gameObject().parent(), parent);
  EXPECT_EQ(text->gameObject().name(), "Panel label");
  const engine::Rect want = parent->getComponent<engine::RectTransform>()->screenRect();
  const engine::Rect got = text->gameObject().getComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
  EXPECT_EQ(text->text, "ALT 0");
  EXPECT_EQ(text->fontSize, 22);
  EXPECT_EQ(text->alignment, engine::TextAlign::MiddleLeft);
  EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(text->bold);
}

}  // namespace
