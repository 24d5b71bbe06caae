#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_calls.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/pointer_input.h"

using namespace engine;

namespace {

struct GuiCounter : Component {
  int calls = 0;
  int drawingPasses = 0;
  void onGUI() override {
    ++calls;
    if (gui::drawingPass()) ++drawingPasses;
  }
};

// A window over the left half of the screen with one button in it.
struct HalfScreenWindow : Component {
  int clicks = 0;
  void onGUI() override {
    gui::window(2, Rect(0, 0, 640, 720), [this](int) { clicks += gui::button(Rect(20, 20, 200, 80), gui::GuiContent("GO")); },
                "half");
  }
};

struct FullScreenWindow : Component {
  void onGUI() override { gui::window(1, Rect(0, 0, 1280, 720), [](int) {}, "cover"); }
};

}  // namespace

class GuiFrame : public testing_support::EngineFixture {
 protected:
  GuiFrame() {
    eng().addSubsystem<UiSystem>();
    gui = &eng().addSubsystem<Gui>(false);
  }
  Gui* gui = nullptr;
};

TEST_F(GuiFrame, DrawsTheRetainedUiAndRunsOnGuiHeadless) {
  GuiCounter* counter = nullptr;
  Text* label = nullptr;
  load("hud", [&](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = s.createObject("panel", &canvas);
    panel.addComponent<RectTransform>().sizeDelta = {300, 80};
    panel.addComponent<Image>().color = {0.1f, 0.2f, 0.3f, 0.8f};
    GameObject& text = s.createObject("label", &panel);
    text.addComponent<RectTransform>().stretchToParent();
    label = &text.addComponent<Text>();
    label->text = "ALT 1200ft";
    counter = &s.createObject("overlay").addComponent<GuiCounter>();
  });
  step();
  const int withText = gui->vertexCountLastFrame();
  EXPECT_GT(withText, 4 + 4 * 8);  // the panel's quad and a quad per glyph
  EXPECT_EQ(counter->calls, 2);    // a layout pass and a drawing pass
  EXPECT_EQ(counter->drawingPasses, 1);
  EXPECT_FALSE(gui::drawingPass()) << "outside onGUI";
  label->text.clear();
  step();
  EXPECT_EQ(gui->vertexCountLastFrame(), 6);  // two triangles for the panel
  counter->setEnabled(false);
  step();
  EXPECT_EQ(counter->calls, 4);
}

// Headless, nothing reads the draw lists: left unbuilt, the GUI and the
// retained UI still lay out, take clicks, block what a window covers and
// record what was drawn.
TEST_F(GuiFrame, WithoutDrawListsHeadlessEverythingButTheVerticesStays) {
  gui->setDrawListsWithoutGl(false);
  testing_support::PointerInput input(eng());
  HalfScreenWindow* window = nullptr;
  int underWindow = 0, beside = 0;
  load("hud", [&](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (auto [x, count] : {std::pair{-320.0f, &underWindow}, std::pair{320.0f, &beside}}) {
      GameObject& b = s.createObject("button", &canvas);
      b.addComponent<RectTransform>().sizeDelta = {200, 100};
      b.transform().setLocalPosition({x, 0, 0});
      b.addComponent<Image>();
      b.addComponent<Text>().text = "UI";
      b.addComponent<Button>().onClick = [count] { ++*count; };
    }
    window = &s.createObject("overlay").addComponent<HalfScreenWindow>();
  });
  step();
  for (const glm::vec2 at : {glm::vec2{120, 660}, glm::vec2{320, 360}, glm::vec2{960, 360}}) {
    input.mouseDown(at);
    step();
    input.mouseUp(at);
    step();
  }
  EXPECT_EQ(window->clicks, 1);
  EXPECT_EQ(underWindow, 0) << "the window no longer covers the UI under it";
  EXPECT_EQ(beside, 1);
  EXPECT_EQ(gui->vertexCountLastFrame(), 0);
  std::vector<GuiElementKind> kinds;
  for (const GuiDrawRecord& r : gui->drawnLastFrame()) kinds.push_back(r.kind);
  EXPECT_EQ(kinds, (std::vector{GuiElementKind::Window, GuiElementKind::Button}));
  EXPECT_FALSE(eng().subsystem<UiSystem>()->drawList().empty()) << "asked for, the UI's list is still made";
}

TEST_F(GuiFrame, WindowsOfTheLastSceneDoNotCoverTheNextScenesUi) {
  testing_support::PointerInput input(eng());
  load("covered", [](Scene& s) { s.createObject("window").addComponent<FullScreenWindow>(); });
  step();
  int clicks = 0;
  load("menu", [&](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& b = s.createObject("button", &canvas);
    b.addComponent<RectTransform>();
    b.addComponent<Image>();
    b.addComponent<Button>().onClick = [&] { ++clicks; };
  });
  input.mouseDown({640, 360});  // on the new scene's first frame
  step();
  input.mouseUp({640, 360});
  step();
  EXPECT_EQ(clicks, 1);
}

// A run may make a GUI again after the last one is gone (a benchmark's
// repeated setups, a test that builds two engines): the new one must not
// start from the old one's freed context.
TEST(GuiLifetime, AGuiMadeAfterTheLastOneIsGoneDrawsNormally) {
  for (int round = 0; round < 2; ++round) {
    Engine eng;
    Gui& gui = eng.addSubsystem<Gui>(false);
    eng.catalogue().add("hud", [](Scene& s) { s.createObject("overlay").addComponent<GuiCounter>(); });
    eng.loadSceneNow("hud");
    eng.step(0.02f);
    EXPECT_EQ(eng.scene().findComponent<GuiCounter>()->calls, 2) << "round " << round;
    EXPECT_EQ(gui.vertexCountLastFrame(), 0) << "round " << round;
  }
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr) << "no freed context left current";
}
