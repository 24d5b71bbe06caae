// The GL path end to end in an offscreen GL ES 3 context: the retained UI
// (y up) and the GUI (y down) land where they should in the framebuffer.
#include <gtest/gtest.h>
#include <glad/gl.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_calls.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/gl_context.h"

namespace {

using namespace engine;

struct ClearToBlack : Subsystem {
  void render(Engine&) override {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

struct GreenBox : Component {
  GuiStyle style;
  void onGUI() override {
    style.normal.backgroundColor = {0, 1, 0, 1};
    gui::box(Rect(240, 10, 60, 40), "", style);  // near the top right
  }
};

// A white bar, and one half transparent, for the GUI's texture checks.
TexturePtr plainTexture(int w, int h, float alpha) {
  auto t = std::make_shared<Texture>(w, h, "plain");
  t->fill({1, 1, 1, alpha});
  return t;
}

struct TexturedGui : Component {
  TexturePtr bar = plainTexture(60, 20, 1.0f), veil = plainTexture(8, 8, 0.5f);
  void onGUI() override {
    gui::drawTexture(Rect(100, 20, 40, 40), veil, gui::ScaleMode::StretchToFill, false);
    gui::drawTexture(Rect(20, 20, 40, 40), veil);  // blended again after the opaque one
    gui::rotateAroundPivot(90.0f, {260, 100});
    gui::drawTexture(Rect(230, 90, 60, 20), bar);  // turned upright about its centre
  }
};

struct GuiLabel : Component {
  GuiStyle style;
  void onGUI() override {
    style.fontSize = 30;
    style.normal.textColor = {1, 1, 1, 1};
    gui::label(Rect(170, 10, 140, 40), "GUI", style);
  }
};

// The share of pixels in a framebuffer rectangle (bottom left origin) brighter than half.
float litShare(const testing_support::GlContext& gl, const Rect& r) {
  const auto px = gl.readPixels();
  int lit = 0, all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++all)
      lit += px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.width()) + static_cast<std::size_t>(x)) * 4] > 128 ? 1 : 0;
  return all ? static_cast<float>(lit) / static_cast<float>(all) : 0.0f;
}

void expectColor(const glm::vec4& got, const glm::vec3& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << what;
  EXPECT_NEAR(got.g, want.g, 0.02f) << what;
  EXPECT_NEAR(got.b, want.b, 0.02f) << what;
}

class GuiGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "could not create the offscreen GL ES 3 context: " << gl.error();
    eng.addSubsystem<ClearToBlack>();
    eng.addSubsystem<UiSystem>();
    eng.addSubsystem<Gui>(true);
  }
  void show(const std::function<void(Scene&)>& build) {
    eng.catalogue().add("t", build);
    eng.loadSceneNow("t");
    eng.step(0.016f);
  }
  // An image in a pixel-sized canvas, by its bottom left corner.
  static Image& image(Scene& s, GameObject& canvas, glm::vec2 corner, glm::vec2 size) {
    GameObject& o = s.createObject("image", &canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = size;
    rt.setAnchoredPosition(corner);
    return o.addComponent<Image>();
  }
  static GameObject& canvas(Scene& s) {
    GameObject& c = s.createObject("Canvas");
    c.addComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    return c;
  }

  testing_support::GlContext gl{320, 180};  // outlives the engine
  Engine eng{{}, std::make_unique<HeadlessPlatform>(320, 180)};
};

TEST_F(GuiGl, RetainedUiAndGuiLandWhereExpected) {
  show([](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& red = s.createObject("red", &canvas);
    auto& rt = red.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};  // bottom left corner
    rt.sizeDelta = {100, 50};
    auto& image = red.addComponent<Image>();
    image.color = {1, 0, 0, 1};
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;  // only x < 50 is drawn
    s.createObject("gui").addComponent<GreenBox>();
  });
  expectColor(gl.pixel(20, 20), {1, 0, 0}, "filled half");
  expectColor(gl.pixel(80, 20), {0, 0, 0}, "unfilled half");
  expectColor(gl.pixel(20, 160), {0, 0, 0}, "not at the top");
  expectColor(gl.pixel(270, 180 - 30), {0, 1, 0}, "GUI y runs down");
  expectColor(gl.pixel(270, 30), {0, 0, 0}, "not at the bottom");
}

TEST_F(GuiGl, TintedSpritesRadialFillsTextureAlphaAndTurnedTextures) {
  show([](Scene& s) {
    GameObject& c = canvas(s);
    Image& tinted = image(s, c, {10, 10}, {60, 60});
    tinted.sprite = sprites::roundedRect(32, 32, 8);
    tinted.color = {0, 0, 1, 1};
    Image& radial = image(s, c, {100, 10}, {100, 100});
    radial.color = {1, 1, 1, 1};
    radial.type = ImageType::Filled;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = fill_origin::RadialTop;
    radial.fillAmount = 0.25f;  // clockwise from the top: the top right quarter
    s.createObject("gui").addComponent<TexturedGui>();
  });
  const struct {
    glm::ivec2 at;  // framebuffer pixel, bottom left origin
    glm::vec3 color;
    const char* what;
  } cases[] = {
      {{40, 40}, {0, 0, 1}, "white sprite tinted blue"},
      {{175, 85}, {1, 1, 1}, "radial fill, top right quarter"},
      {{125, 85}, {0, 0, 0}, "radial fill, top left quarter"},
      {{175, 35}, {0, 0, 0}, "radial fill, bottom right quarter"},
      {{40, 180 - 40}, {0.5f, 0.5f, 0.5f}, "half transparent white over black"},
      {{120, 180 - 40}, {1, 1, 1}, "the same, drawn opaque"},
      {{260, 180 - 75}, {1, 1, 1}, "turned bar, above its centre"},
      {{235, 180 - 100}, {0, 0, 0}, "turned bar, where its left end was"},
  };
  for (const auto& c : cases) expectColor(gl.pixel(c.at.x, c.at.y), c.color, c.what);
}

TEST_F(GuiGl, TextsDrawGlyphsFromTheFontAtlas) {
  show([](Scene& s) {
    GameObject& c = canvas(s);
    GameObject& o = s.createObject("label", &c);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {140, 40};
    rt.setAnchoredPosition({10, 10});
    Text& t = o.addComponent<Text>();
    t.text = "UI";
    t.fontSize = 30;
    t.color = {1, 1, 1, 1};
    s.createObject("gui").addComponent<GuiLabel>();
  });
  // Glyphs cover part of their box: neither nothing (no atlas) nor all of it (no glyph shapes).
  for (const Rect& r : {Rect(10, 10, 140, 40), Rect(170, 180 - 50, 140, 40)}) {
    const float share = litShare(gl, r);
    EXPECT_GT(share, 0.01f) << "at " << r.x;
    EXPECT_LT(share, 0.5f) << "at " << r.x;
  }
  EXPECT_EQ(litShare(gl, Rect(10, 100, 140, 30)), 0.0f);  // and nothing elsewhere
}

}  // namespace
