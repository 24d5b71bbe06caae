/*
 * Escape and the drawn button both end in leave, which loads the menu scene.
 */
#include "game/holo/panel_exit.h"

#include "engine/core/engine.h"
#include "engine/gui/gui_calls.h"
#include "engine/input/input_state.h"
#include "game/common/game_skin.h"
#include "engine/gui/gui_scale.h"

namespace game {

void PanelExit::leave() { engine().loadScene(kMenuScene); }

void PanelExit::update() {
  if (input().keyDown(engine::Key::Escape)) leave();
}

void PanelExit::onGUI() {
  const float s = engine::guiScale(engine().platform());
  engine::gui::setSkin(scaledSkin_.get(gameSkin(), s));
  const float w = static_cast<float>(engine().platform().screenWidth());
  const float h = static_cast<float>(engine().platform().screenHeight());
  // Offsets and size share the scale, keeping a margin of 20 x s: at scale 2 on 1920 by 1080 the
  // button starts at 1600, 948 and measures 280 by 92.
  if (engine::gui::button({w - 160.0f * s, h - 66.0f * s, 140.0f * s, 46.0f * s}, "MENU")) leave();
}

}  // namespace game
