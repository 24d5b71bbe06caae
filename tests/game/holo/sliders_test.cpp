/*
 * Works the panel's control windows through simulated pointer input and reads back what the GUI
 * drew. The settings being edited are static members of game::sliders, so they are reset around
 * each test. A click goes from a drawn record's rectangle to screen pixels, through the pointer
 * input, and into a setting that shows in a label on a later draw. Checks therefore need a step
 * between changing something and looking for it.
 */
#include "game/holo/sliders.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/gui/gui.h"
#include "support/engine_fixture.h"
#include "support/pointer_input.h"
#include "support/warn_capture.h"

namespace {

using engine::GuiElementKind;

class SlidersTest : public testing_support::EngineFixture {
 protected:
  SlidersTest() : gui(eng().addSubsystem<engine::Gui>(false)), input(eng()) {}
  void SetUp() override {
    game::sliders::resetSettings();
    load("holo", [this](engine::Scene& s) { windows = &s.createObject("Panel controls").addComponent<game::sliders>(); });
    // A first frame has to be drawn before the tests can look anything up among the drawn records.
    step();
  }
  void TearDown() override { game::sliders::resetSettings(); }

  // Finds the first record of a kind from the last draw, or null. An empty text matches any text
  // and -2 matches any window; 0 and 1 are the preview and control windows, so neither could serve
  // as the wildcard.
  const engine::GuiDrawRecord* drawn(GuiElementKind kind, const std::string& text = "", int window = -2) const {
    for (const auto& r : gui.drawnLastFrame())
      if (r.kind == kind && (text.empty() || r.text == text) && (window == -2 || r.window == window)) return &r;
    return nullptr;
  }
  bool labelled(const std::string& text) const { return drawn(GuiElementKind::Label, text) != nullptr; }
  // GUI pixels (top left) to screen pixels (bottom left).
  glm::vec2 at(glm::vec2 p) { return {p.x, static_cast<float>(eng().platform().screenHeight()) - p.y}; }
  static glm::vec2 centre(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
  // Press and release fall in separate frames, so the GUI sees both changes of the button.
  void click(glm::vec2 p) {
    input.mouseDown(at(p));
    step();
    input.mouseUp(at(p));
    step();
  }
  void clickOn(GuiElementKind kind, const std::string& text) {
    const engine::GuiDrawRecord* r = drawn(kind, text);
    // A failed ASSERT leaves only this helper; the calling test carries on and may report further
    // failures.
    ASSERT_NE(r, nullptr) << text;
    click(centre(r->rect));
    step();  // what the click changed shows on the next draw
  }

  engine::Gui& gui;
  testing_support::PointerInput input;
  game::sliders* windows = nullptr;
};

TEST_F(SlidersTest, TheControlWindowShowsTheDefaultsInTheGameSkin) {
  testing_support::WarnCapture warns;
  step();
  EXPECT_TRUE(labelled("INTERFACE"));
  EXPECT_TRUE(labelled("HEALTH: 100"));
  EXPECT_TRUE(labelled("ARMOR: 100"));
  EXPECT_TRUE(labelled("Weapon: 1"));
  EXPECT_TRUE(labelled("OPACITY: 1"));
  EXPECT_EQ(drawn(GuiElementKind::Window, "", 0), nullptr);  // the preview starts closed
  const engine::GuiDrawRecord* control = drawn(GuiElementKind::Window, "", 1);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->rect, engine::Rect(50, 10, 450, 520));
  // front() would be invalid on an empty list, but the message is built only when the check fails,
  // and then there is at least one line.
  EXPECT_TRUE(warns.lines().empty()) << warns.lines().front();  // every named style is in the skin
}

TEST_F(SlidersTest, LabelsRoundHalvesToTheEvenNeighbour) {
  // 42.5 and 43.5 lie between two whole numbers and go to the even ones, 42 and 44; rounding
  // halves up would give 43 for the first. Opacity does the same in tenths, so 0.25 shows as 0.2
  // and 0.35 as 0.4.
  const struct {
    float health, opacity;
    const char* healthLabel;
    const char* opacityLabel;
  } cases[] = {{42.5f, 0.25f, "HEALTH: 42", "OPACITY: 0.2"},
               {43.5f, 0.35f, "HEALTH: 44", "OPACITY: 0.4"},
               {0.4f, 0.0f, "HEALTH: 0", "OPACITY: 0"}};
  for (const auto& c : cases) {
    game::sliders::health = c.health;
    game::sliders::opacity = c.opacity;
    step();
    EXPECT_TRUE(labelled(c.healthLabel)) << c.healthLabel;
    EXPECT_TRUE(labelled(c.opacityLabel)) << c.opacityLabel;
  }
}

TEST_F(SlidersTest, WeaponButtonsSlidersAndTogglesEditTheSettings) {
  clickOn(GuiElementKind::Button, "Weapon 3");
  EXPECT_EQ(game::sliders::bullets, 3.0f);
  EXPECT_TRUE(labelled("Weapon: 3"));
  // Weapon 3 at 12 marks a weapon.
  EXPECT_EQ(windows->bul, 36.0f);

  // Dragging the health slider to its left end empties it; the label follows.
  const engine::GuiDrawRecord* track = nullptr;
  for (const auto& r : gui.drawnLastFrame())
    if (r.kind == GuiElementKind::HorizontalSlider && !track) track = &r;
  ASSERT_NE(track, nullptr);
  // Health is still 100, so the thumb sits at the right end of the track and a point 8 pixels in
  // from there grabs it.
  const glm::vec2 thumb{track->rect.x + track->rect.width - 8.0f, track->rect.y + track->rect.height * 0.5f};
  input.mouseDown(at(thumb));
  step();
  // The pointer goes 200 pixels past the left end, so the value must stop at 0 rather than follow
  // it below.
  input.mouseMove(at({track->rect.x - 200.0f, thumb.y}));
  step();
  input.mouseUp(at({track->rect.x - 200.0f, thumb.y}));
  step();
  EXPECT_EQ(game::sliders::health, 0.0f);
  EXPECT_TRUE(labelled("HEALTH: 0"));

  clickOn(GuiElementKind::Toggle, "ROBO-INTERFACE");
  EXPECT_FALSE(game::sliders::roboGui);

  // The preview opens from the right edge of the screen and closes at once.
  clickOn(GuiElementKind::Toggle, "SKIN PREVIEW");
  EXPECT_TRUE(windows->Window0);
  const engine::GuiDrawRecord* preview = drawn(GuiElementKind::Window, "", 0);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->rect, engine::Rect(1280 - 500, 10, 480, 490));
  EXPECT_TRUE(labelled("Short Label"));
  EXPECT_NE(drawn(GuiElementKind::Box, "This is a textbox\n this can be used for big texts"), nullptr);
  EXPECT_NE(drawn(GuiElementKind::TextField, "This is a textfield"), nullptr);
  clickOn(GuiElementKind::Toggle, "SKIN PREVIEW");
  EXPECT_FALSE(windows->Window0);
  EXPECT_EQ(drawn(GuiElementKind::Window, "", 0), nullptr);
  EXPECT_NE(drawn(GuiElementKind::Window, "", 1), nullptr);  // the control window stays
}

// Covers NaN, infinity and a huge negative number, values that cannot be turned into a sensible
// integer directly. NaN health must still give a readable label.
TEST_F(SlidersTest, SettingsThatAreNotNumbersDrawWithoutFailing) {
  game::sliders::health = std::numeric_limits<float>::quiet_NaN();
  game::sliders::opacity = std::numeric_limits<float>::infinity();
  game::sliders::bullets = -1e30f;
  step(2);
  EXPECT_TRUE(labelled("HEALTH: 0"));
  EXPECT_NE(drawn(GuiElementKind::Window, "", 1), nullptr);
}

TEST_F(SlidersTest, OnAWidePhoneBothWindowsGrowWithTheScreenTextAndSpacingIncluded) {
  clickOn(GuiElementKind::Toggle, "SKIN PREVIEW");
  // A copy, since the small screen's records are still needed after the larger screen has been
  // drawn.
  const std::vector<engine::GuiDrawRecord> small = gui.drawnLastFrame();
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  // The width grows by 2400 / 1280 = 1.875 but the height by only 1.5, so the factor expected
  // below shows that scaling follows the height.
  platform.setScreenSize(2400, 1080);  // 1.5 times the height
  step();
  const std::vector<engine::GuiDrawRecord>& wide = gui.drawnLastFrame();
  // Both lists are compared index by index, which only makes sense if the same elements were drawn
  // in the same order.
  ASSERT_EQ(wide.size(), small.size());
  for (std::size_t k = 0; k < wide.size(); ++k) {
    const engine::Rect& a = small[k].rect;
    const engine::Rect& b = wide[k].rect;
    SCOPED_TRACE(std::string(engine::guiElementKindName(wide[k].kind)) + " '" + wide[k].text + "'");
    // Type comes in whole pixel sizes, so text and what follows it lands within a few percent.
    const auto near = [](float grown, float before) { EXPECT_NEAR(grown, before * 1.5f, std::max(4.0f, before * 0.03f)); };
    near(b.x, a.x);
    near(b.y, a.y);
    near(b.width, a.width);
    near(b.height, a.height);
  }

  // A drag moves the window as far as the pointer went; back on the small screen it is where it was left.
  const glm::vec2 grab{300.0f, 30.0f};
  input.mouseDown(at(grab));
  step();
  input.mouseMove(at(grab + glm::vec2(150.0f, 60.0f)));
  step();
  input.mouseUp(at(grab + glm::vec2(150.0f, 60.0f)));
  step();
  // The window starts at (50, 10) * 1.5 = (75, 15) and moves by the pointer's (150, 60) to (225,
  // 75).
  EXPECT_EQ(drawn(GuiElementKind::Window, "", 1)->rect, engine::Rect(75 + 150, 15 + 60, 675, 780));
  platform.setScreenSize(1280, 720);
  step();
  // Divided by 1.5 again, (225, 75) becomes (150, 50), and the size returns to 450 by 520.
  EXPECT_EQ(drawn(GuiElementKind::Window, "", 1)->rect, engine::Rect(150, 50, 450, 520));
}

}  // namespace
