#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_calls.h"
#include "support/engine_fixture.h"
#include "support/pointer_input.h"

using namespace engine;

namespace {

// Runs a function as its onGUI.
struct GuiScript : Component {
  std::function<void()> draw;
  void onGUI() override {
    if (draw) draw();
  }
};

}  // namespace

class GuiCalls : public testing_support::EngineFixture {
 protected:
  GuiCalls() : gui(eng().addSubsystem<Gui>(false)), input(eng()) {}

  GuiScript& script(std::function<void()> draw) {
    GuiScript* out = nullptr;
    load("gui", [&](Scene& s) {
      out = &s.createObject("overlay").addComponent<GuiScript>();
      out->draw = std::move(draw);
    });
    step();
    return *out;
  }
  GuiScript& addScript(std::function<void()> draw) {
    auto& c = scene().createObject("more").addComponent<GuiScript>();
    c.draw = std::move(draw);
    step();
    return c;
  }
  // GUI pixels (top left) to screen pixels (bottom left).
  static glm::vec2 at(float x, float y) { return {x, 720.0f - y}; }
  void click(float x, float y) {
    input.mouseDown(at(x, y));
    step();
    input.mouseUp(at(x, y));
    step();
  }
  const GuiDrawRecord* drawn(GuiElementKind kind, const std::string& text = "") {
    for (const auto& r : gui.drawnLastFrame())
      if (r.kind == kind && (text.empty() || r.text == text)) return &r;
    return nullptr;
  }

  Gui& gui;
  testing_support::PointerInput input;
};

TEST_F(GuiCalls, ButtonClicksOnReleaseInsideOnly) {
  int clicks = 0;
  script([&] {
    if (gui::button(Rect(100, 100, 200, 50), "Restart")) ++clicks;
  });
  const GuiDrawRecord* r = drawn(GuiElementKind::Button, "Restart");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->rect, Rect(100, 100, 200, 50));
  click(150, 120);
  EXPECT_EQ(clicks, 1);  // the layout pass reports no click
  input.mouseDown(at(150, 120));
  step();
  input.mouseUp(at(500, 500));  // released elsewhere
  step();
  click(50, 50);  // outside
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiCalls, ControlsReturnTheirNewValues) {
  bool on = false;
  float volume = 0.5f;
  std::string name = "ab";
  script([&] {
    on = gui::toggle(Rect(10, 10, 200, 20), on, "Radar");
    volume = gui::horizontalSlider(Rect(10, 50, 214, 20), volume, 0.0f, 1.0f);
    name = gui::textField(Rect(10, 90, 200, 24), name);
  });
  click(20, 20);
  EXPECT_TRUE(on);
  click(20, 20);
  EXPECT_FALSE(on);

  // The thumb (14 px) centres under the pointer: 10 + 7 + 50 is a quarter of the travel.
  input.mouseDown(at(67, 60));
  step();
  EXPECT_NEAR(volume, 0.25f, 1e-4f);
  input.mouseMove(at(400, 300));  // dragging beyond the end
  step();
  EXPECT_EQ(volume, 1.0f);
  input.mouseUp(at(400, 300));
  step();

  click(50, 100);  // focus the field
  input.next([](InputState& s) { s.addText("c\xC3\xA9"); });  // "cé"
  step();
  EXPECT_EQ(name, "abc\xC3\xA9");
  input.next([](InputState& s) { s.setKey(Key::Backspace, true); });
  step();
  EXPECT_EQ(name, "abc");  // one character, two bytes
  click(500, 500);  // a press elsewhere ends editing
  input.next([](InputState& s) { s.setKey(Key::Backspace, false); s.addText("x"); });
  step();
  EXPECT_EQ(name, "abc");
}

TEST_F(GuiCalls, LayoutGroupsShareSpareRoomAndStackControls) {
  auto skin = GuiSkin::makeDefault();
  GuiStyle shortButton = skin->button;
  shortButton.name = "ShortButton";
  shortButton.stretchWidth = false;
  shortButton.fixedWidth = 100;
  skin->addStyle(shortButton);
  Rect windowRect(50, 10, 450, 300);
  script([&] {
    gui::setSkin(skin);
    windowRect = gui::window(1, windowRect, [&](int) {
      gui::beginHorizontal();
      gui::flexibleSpace();
      gui::button("Weapon 1", "ShortButton");
      gui::flexibleSpace();
      gui::endHorizontal();
      gui::beginHorizontal();
      gui::space(80);
      gui::horizontalSlider(50, 0, 100);
      gui::space(80);
      gui::endHorizontal();
      gui::label("HEALTH: 50");
      gui::beginHorizontal();
      gui::flexibleSpace();
      gui::verticalSlider(0.5f, 0, 1, gui::height(70));
      gui::endHorizontal();
    }, "");
  });
  const GuiDrawRecord* w = drawn(GuiElementKind::Window);
  const GuiDrawRecord* b = drawn(GuiElementKind::Button, "Weapon 1");
  const GuiDrawRecord* s = drawn(GuiElementKind::HorizontalSlider);
  const GuiDrawRecord* l = drawn(GuiElementKind::Label, "HEALTH: 50");
  const GuiDrawRecord* v = drawn(GuiElementKind::VerticalSlider);
  ASSERT_TRUE(w && b && s && l && v);
  // The window's content area is inset by the window style's padding (8 at the sides).
  const float left = 50 + 8, inner = 450 - 16;
  EXPECT_NEAR(b->rect.x, left + (inner - 100) / 2, 0.01f);  // centred between two flexible spaces
  EXPECT_EQ(b->rect.width, 100);
  EXPECT_NEAR(s->rect.x, left + 80, 0.01f);
  EXPECT_NEAR(s->rect.width, inner - 160, 0.01f);
  EXPECT_GT(s->rect.y, b->rect.yMax());  // rows stack downwards
  EXPECT_GT(l->rect.y, s->rect.yMax());
  EXPECT_EQ(v->rect.height, 70);
  EXPECT_NEAR(v->rect.xMax(), left + inner, 0.01f);  // pushed right by the flexible space
}

// A group inside a group asks for the room its children's margins take, so
// what follows the outer group starts below everything in it.
TEST_F(GuiCalls, NestedGroupsAskForTheGapsTheirChildrenNeed) {
  auto skin = GuiSkin::makeDefault();
  GuiStyle spaced = skin->button;
  spaced.name = "Spaced";
  spaced.margin = {4, 4, 30, 0};
  skin->addStyle(spaced);
  script([&] {
    gui::setSkin(skin);
    gui::beginVertical();
    gui::button("Top");
    gui::beginVertical();
    gui::button("Deep", "Spaced");
    gui::endVertical();
    gui::endVertical();
    gui::button("After");
  });
  const GuiDrawRecord* top = drawn(GuiElementKind::Button, "Top");
  const GuiDrawRecord* deep = drawn(GuiElementKind::Button, "Deep");
  const GuiDrawRecord* after = drawn(GuiElementKind::Button, "After");
  ASSERT_TRUE(top && deep && after);
  EXPECT_NEAR(deep->rect.y - top->rect.yMax(), 30, 0.01f);
  EXPECT_GE(after->rect.y, deep->rect.yMax());
}

TEST_F(GuiCalls, WrappedTextTakesTheWidthItIsGivenAndGrowsDown) {
  const std::string text = "A box whose text wraps inside the window over several lines";
  script([&] {
    gui::window(1, Rect(0, 0, 200, 400), [&](int) {
      gui::box(text);  // the default box style wraps
      gui::label("below");
    }, "");
  });
  const GuiDrawRecord* box = drawn(GuiElementKind::Box);
  const GuiDrawRecord* below = drawn(GuiElementKind::Label, "below");
  ASSERT_TRUE(box && below);
  EXPECT_NEAR(box->rect.width, 200 - 16, 0.01f);  // the window's width inside its padding
  EXPECT_GT(box->rect.height, 3 * 16);            // three lines or more at the skin's 16 px
  EXPECT_GE(below->rect.y, box->rect.yMax());
}

TEST_F(GuiCalls, WindowsDragAndCoverWhatIsBehindThem) {
  int behind = 0;
  Rect rect(100, 100, 300, 200);
  script([&] {
    if (gui::button(Rect(150, 150, 100, 40), "behind")) ++behind;
    rect = gui::window(7, rect, [](int) { gui::dragWindow(); }, "Status");
  });
  click(200, 170);  // on the button, but the window lies over it
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(gui.coversScreenPoint(200, 720 - 170));

  input.mouseDown(at(200, 110));
  step();
  input.mouseMove(at(260, 150));
  step();
  input.mouseMove(at(270, 160));
  step();
  input.mouseUp(at(270, 160));
  step();
  EXPECT_EQ(rect, Rect(170, 150, 300, 200));
  input.mouseMove(at(500, 500));  // released: no more dragging
  step();
  EXPECT_EQ(rect, Rect(170, 150, 300, 200));
}

TEST_F(GuiCalls, LowerDepthIsOnTopAndTakesThePointer) {
  int back = 0, front = 0;
  script([&] {
    gui::setDepth(5);
    if (gui::button(Rect(100, 100, 100, 100), "back")) ++back;
  });
  addScript([&] {
    gui::setDepth(-1);
    if (gui::button(Rect(150, 150, 100, 100), "front")) ++front;
  });
  click(175, 175);  // both overlap here
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  click(120, 120);
  EXPECT_EQ(back, 1);
}

TEST_F(GuiCalls, RotateAroundPivotTurnsWhatFollowsUntilReset) {
  int turned = 0, plain = 0;
  script([&] {
    gui::rotateAroundPivot(90, {100, 100});  // clockwise: the bar now hangs down-left of the pivot
    if (gui::button(Rect(100, 100, 200, 20), "turned")) ++turned;
    gui::resetMatrix();
    if (gui::button(Rect(400, 400, 50, 50), "plain")) ++plain;
  });
  click(200, 110);  // where it was before the turn
  EXPECT_EQ(turned, 0);
  click(90, 200);
  EXPECT_EQ(turned, 1);
  click(420, 420);
  EXPECT_EQ(plain, 1);
}

TEST_F(GuiCalls, BadUseIsHarmless) {
  // Outside onGUI: nothing happens and defaults come back.
  EXPECT_FALSE(gui::button(Rect(0, 0, 10, 10), "x"));
  EXPECT_EQ(gui::horizontalSlider(Rect(0, 0, 10, 10), 0.3f, 0, 1), 0.3f);
  EXPECT_FALSE(gui::active());
  // Unknown style names, unbalanced groups and missing textures draw safely.
  script([] {
    gui::label("x", "NoSuchStyle");
    gui::endVertical();
    gui::beginHorizontal();
    gui::drawTexture(Rect(0, 0, 10, 10), nullptr);
    gui::dragWindow();
  });
  step();
  const GuiDrawRecord* r = drawn(GuiElementKind::Label, "x");
  ASSERT_NE(r, nullptr);
  EXPECT_GT(r->rect.width, 0.0f);
}
