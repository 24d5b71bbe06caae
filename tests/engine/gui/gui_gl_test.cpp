// The GL path end to end in an offscreen GL ES 3 context: the retained UI
// (y up) and the GUI (y down) land where they should in the framebuffer.
#include <gtest/gtest.h>
#include <glad/gl.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_calls.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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

void expectColor(const glm::vec4& got, const glm::vec3& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << what;
  EXPECT_NEAR(got.g, want.g, 0.02f) << what;
  EXPECT_NEAR(got.b, want.b, 0.02f) << what;
}

TEST(GuiGl, RetainedUiAndGuiLandWhereExpected) {
  testing_support::GlContext gl{320, 180};  // outlives the engine
  ASSERT_TRUE(gl.ok()) << "could not create the offscreen GL ES 3 context: " << gl.error();
  Engine eng{{}, std::make_unique<HeadlessPlatform>(320, 180)};
  eng.addSubsystem<ClearToBlack>();
  eng.addSubsystem<UiSystem>();
  eng.addSubsystem<Gui>(true);
  eng.catalogue().add("hud", [](Scene& s) {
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
  eng.loadSceneNow("hud");
  eng.step(0.016f);
  expectColor(gl.pixel(20, 20), {1, 0, 0}, "filled half");
  expectColor(gl.pixel(80, 20), {0, 0, 0}, "unfilled half");
  expectColor(gl.pixel(20, 160), {0, 0, 0}, "not at the top");
  expectColor(gl.pixel(270, 180 - 30), {0, 1, 0}, "GUI y runs down");
  expectColor(gl.pixel(270, 30), {0, 0, 0}, "not at the bottom");
}

}  // namespace
