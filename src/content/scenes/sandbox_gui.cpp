/*
 * Draws the sandbox's control window and applies its input at once. onGUI draws the window, whose
 * callback runs contents; there each control is given the current value and returns the new one,
 * which is written back to the sound or the sign.
 */
#include <cstdio>

#include "content/aircraft/aircraft_builder.h"
#include "content/scenes/sandbox_parts.h"
#include "content/sounds.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/gui/gui_calls.h"

namespace content::sandbox {

using namespace engine;

void ControlPanel::awake() {
  skin_ = GuiSkin::makeDefault();
  const float width = 270.0f;
  // Places the window 20 from the right edge: on a screen 1280 wide, x is 1280 - 270 - 20 = 990.
  rect_ = Rect(static_cast<float>(engine().platform().screenWidth()) - width - 20.0f, 20.0f, width, 236.0f);
}

void ControlPanel::roll(bool on) {
  for (GameObject* jet : scene().findAllWithTag("Aircraft"))
    if (GameObject* model = aircraftParts(*jet).model)
      if (auto* animator = model->getComponent<Animator>()) animator->setBool("Multiroling", on);
}

void ControlPanel::onGUI() {
  gui::setSkin(skin_);
  // The returned rectangle is kept so that a dragged window stays where it was put.
  rect_ = gui::window(1, rect_, [this](int) { contents(); }, "Sandbox controls");
}

void ControlPanel::contents() {
  char line[64];
  std::snprintf(line, sizeof line, "Frame %lld   %.0f fps", static_cast<long long>(time().frameCount),
                time().realDeltaTime > 0.0f ? 1.0f / time().realDeltaTime : 0.0f);
  gui::label(line);

  AudioSource* sound = engineSound.get();
  const bool wasOn = sound && sound->isPlaying();
  const bool on = gui::toggle(wasOn, "Engine sound");
  // Acts only when the toggle changes; otherwise play or stop would be called on every pass.
  if (sound && on != wasOn) {
    if (on) sound->play();
    else sound->stop();
  }
  gui::beginHorizontal();
  gui::label("Volume", {}, gui::width(70));
  const float volume = gui::horizontalSlider(sound ? sound->volume : 0.0f, 0.0f, 1.0f);
  if (sound) sound->volume = volume;
  gui::endHorizontal();

  gui::label("Sign text");
  if (TextMesh* text = sign.get()) text->text = gui::textField(text->text);

  // The count is part of the caption, so the button's text changes with each press.
  std::snprintf(line, sizeof line, "Barrel roll (%d)", rolls_);
  if (gui::button(line)) {
    ++rolls_;
    if (sound) sound->playOneShot(uiClick());
    roll(true);
    schedule("level out", 0.2f, [this] { roll(false); });  // the roll runs to its end, then levels
  }
  gui::dragWindow();
}

}  // namespace content::sandbox
