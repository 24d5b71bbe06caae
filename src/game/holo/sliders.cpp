#include "game/holo/sliders.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/gui/gui_calls.h"
#include "game/common/game_skin.h"
#include "game/holo/panel_settings.h"

namespace game {

namespace gui = engine::gui;

void sliders::resetSettings() {
  health = 100.0f;
  armor = 100.0f;
  bullets = 1.0f;
  opacity = 1.0f;
  roboGui = true;
}

void sliders::awake() {
  windowRect0 = {static_cast<float>(engine().platform().screenWidth()) - 500.0f, 10.0f, 480.0f, 490.0f};
}

void sliders::onGUI() {
  gui::setSkin(mySkin ? mySkin : gameSkin());
  if (Window0) windowRect0 = gui::window(0, windowRect0, [this](int id) { MyWindow0(id); }, "");
  if (Window1) windowRect1 = gui::window(1, windowRect1, [this](int id) { MyWindow1(id); }, "");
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
float marginedSlider(float value, float high) {
  gui::beginHorizontal();
  gui::space(80.0f);
  const float edited = gui::horizontalSlider(value, 0.0f, high);
  gui::space(80.0f);
  gui::endHorizontal();
  return edited;
}

std::string number(float value) { return holo::formatSetting(value); }

}  // namespace

void sliders::MyWindow1(int) {
  gui::beginHorizontal();
  gui::space(10.0f);
  gui::beginVertical();

  centred([] { gui::label("INTERFACE", "ShortLabel"); });
  gui::space(15.0f);
  divider();

  gui::label("HEALTH: " + std::to_string(holo::roundHalfEven(health)));
  health = marginedSlider(health, 100.0f);
  divider();
  gui::space(8.0f);

  gui::label("ARMOR: " + std::to_string(holo::roundHalfEven(armor)));
  armor = marginedSlider(armor, 100.0f);
  divider();

  bul = bullets * 12.0f;
  gui::space(8.0f);
  gui::label("Weapon: " + number(bullets));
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

  gui::label("OPACITY: " + number(static_cast<float>(holo::roundHalfEven(opacity * 10.0f)) / 10.0f));
  opacity = marginedSlider(opacity, 1.0f);
  divider();

  bullets = std::trunc(bullets);
  gui::space(10.0f);

  gui::beginHorizontal();
  gui::flexibleSpace();
  Window0 = gui::toggle(Window0, "SKIN PREVIEW");
  gui::flexibleSpace();
  roboGui = gui::toggle(roboGui, "ROBO-INTERFACE");
  gui::flexibleSpace();
  gui::endHorizontal();

  gui::endVertical();
  gui::space(10.0f);
  gui::endHorizontal();
  gui::dragWindow();
}

void sliders::MyWindow0(int) {
  gui::beginVertical();
  gui::space(2.0f);
  gui::label("Standard Label");
  gui::space(10.0f);
  centred([] { gui::label("Short Label", "ShortLabel"); });
  divider();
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
  VertSliderValue = gui::verticalSlider(VertSliderValue, 0.0f, 1.0f, gui::height(70.0f));
  gui::endHorizontal();
  gui::endVertical();
  gui::dragWindow();
}

}  // namespace game
