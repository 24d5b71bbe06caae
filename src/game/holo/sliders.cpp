/*
 * Draws two immediate-mode windows that edit the settings in place: each control is handed the
 * current value and what it returns is stored back, with no separate apply step. onGUI refreshes
 * the scale and skin first, then runs the window bodies, which multiply their fixed margins by
 * that scale. The settings are static and so shared by every instance, while rectangles,
 * visibility flags and preview values belong to one component. A click in MyWindow1 decides
 * whether onGUI draws MyWindow0.
 */
#include "game/holo/sliders.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/gui_calls.h"
#include "game/common/game_skin.h"
#include "engine/gui/gui_scale.h"
#include "game/holo/panel_settings.h"

namespace game {

namespace gui = engine::gui;

// Resets only the static settings; window positions and visibility stay as they are. The values
// repeat the header's initialisers, so a changed default has to be changed in both places.
void sliders::resetSettings() {
  health = 100.0f;
  armor = 100.0f;
  bullets = 1.0f;
  opacity = 1.0f;
  roboGui = true;
}

void sliders::awake() {
  const float s = engine::guiScale(engine().platform());
  // Pixels divided by the scale give reference pixels: a 1920-pixel screen at scale 1.5 is 1280
  // wide, so x is 780 and the window ends 20 short of the right edge.
  windowRect0 = {static_cast<float>(engine().platform().screenWidth()) / s - 500.0f, 10.0f, 480.0f, 490.0f};
}

namespace {

// The window drawn at the screen's scale; a drag moves its reference rectangle by as much.
void drawWindow(int id, engine::Rect& rect, float s, const std::function<void(int)>& contents) {
  const engine::Rect onScreen = engine::scaled(rect, s);
  const engine::Rect moved = gui::window(id, onScreen, contents, "");
  // Only the drag's difference is scaled back, so an untouched window keeps its exact rectangle
  // and gathers no rounding error. At scale 2, a drag of 30 pixels moves rect by 15.
  if (moved.x != onScreen.x || moved.y != onScreen.y) {
    rect.x += (moved.x - onScreen.x) / s;
    rect.y += (moved.y - onScreen.y) / s;
  }
}

}  // namespace

void sliders::onGUI() {
  scale_ = engine::guiScale(engine().platform());
  gui::setSkin(scaledSkin_.get(mySkin ? mySkin : gameSkin(), scale_));
  if (Window0) drawWindow(0, windowRect0, scale_, [this](int id) { MyWindow0(id); });
  if (Window1) drawWindow(1, windowRect1, scale_, [this](int id) { MyWindow1(id); });
}

namespace {

void centred(const std::function<void()>& draw) {
  gui::beginHorizontal();
  gui::flexibleSpace();
  draw();
  gui::flexibleSpace();
  gui::endHorizontal();
}

void divider() { gui::label("", "Divider"); }

// A slider between two fixed margins.
float marginedSlider(float value, float high, float s) {
  gui::beginHorizontal();
  gui::space(80.0f * s);
  // The result is held until the row is closed, since endHorizontal has to run before returning.
  const float edited = gui::horizontalSlider(value, 0.0f, high);
  gui::space(80.0f * s);
  gui::endHorizontal();
  return edited;
}

std::string number(float value) { return holo::formatSetting(value); }

}  // namespace

void sliders::MyWindow1(int) {
  const float s = scale_;
  gui::beginHorizontal();
  gui::space(10.0f * s);
  gui::beginVertical();

  centred([] { gui::label("INTERFACE", "ShortLabel"); });
  gui::space(15.0f * s);
  divider();

  gui::label("HEALTH: " + std::to_string(holo::roundHalfEven(health)));
  health = marginedSlider(health, 100.0f, s);
  divider();
  gui::space(8.0f * s);

  gui::label("ARMOR: " + std::to_string(holo::roundHalfEven(armor)));
  armor = marginedSlider(armor, 100.0f, s);
  divider();

  // Taken before the buttons below are handled, so a click on weapon 3 turns bul into 36 on the
  // next pass, not this one.
  bul = bullets * 12.0f;
  gui::space(8.0f * s);
  gui::label("Weapon: " + number(bullets));
  // Lays the buttons out in two rows, 1 and 2, then 3 and 4.
  for (int first : {1, 3}) {
    gui::beginHorizontal();
    for (int w : {first, first + 1}) {
      gui::flexibleSpace();
      if (gui::button("Weapon " + std::to_string(w), "ShortButton")) bullets = static_cast<float>(w);
    }
    gui::flexibleSpace();
    gui::endHorizontal();
  }
  divider();

  // Rounds the label to tenths, 0.87 showing as 0.9, while the stored opacity keeps its full
  // precision.
  gui::label("OPACITY: " + number(static_cast<float>(holo::roundHalfEven(opacity * 10.0f)) / 10.0f));
  opacity = marginedSlider(opacity, 1.0f, s);
  divider();

  // The buttons store whole numbers, so this changes only a fractional value set elsewhere: 2.7
  // becomes 2.
  bullets = std::trunc(bullets);
  gui::space(10.0f * s);

  gui::beginHorizontal();
  gui::flexibleSpace();
  // onGUI tests Window0 before it runs this body, so the preview appears or goes on the following
  // pass.
  Window0 = gui::toggle(Window0, "SKIN PREVIEW");
  gui::flexibleSpace();
  roboGui = gui::toggle(roboGui, "ROBO-INTERFACE");
  gui::flexibleSpace();
  gui::endHorizontal();

  gui::endVertical();
  gui::space(10.0f * s);
  gui::endHorizontal();
  gui::dragWindow();
}

void sliders::MyWindow0(int) {
  const float s = scale_;
  gui::beginVertical();
  gui::space(2.0f * s);
  gui::label("Standard Label");
  gui::space(10.0f * s);
  centred([] { gui::label("Short Label", "ShortLabel"); });
  divider();
  // The preview's buttons have no action, so their results are dropped; the toggle and sliders
  // keep theirs in members to respond to the user.
  gui::button("Standard Button");
  centred([] { gui::button("Short Button", "ShortButton"); });
  divider();
  ToggleBTN = gui::toggle(ToggleBTN, "This is a Toggle Button");
  divider();
  gui::box("This is a textbox\n this can be used for big texts");
  gui::textField("This is a textfield");
  HorizSliderValue = gui::horizontalSlider(HorizSliderValue, 0.0f, 1.0f);
  gui::beginHorizontal();
  gui::flexibleSpace();
  VertSliderValue = gui::verticalSlider(VertSliderValue, 0.0f, 1.0f, gui::height(70.0f * s));
  gui::endHorizontal();
  gui::endVertical();
  gui::dragWindow();
}

}  // namespace game
