#include "game/holo/panel_exit.h"

#include "engine/core/engine.h"
#include "engine/gui/gui_calls.h"
#include "engine/input/input_state.h"
#include "game/common/game_skin.h"

namespace game {

void PanelExit::leave() { engine().loadScene(kMenuScene); }

void PanelExit::update() {
  if (input().keyDown(engine::Key::Escape)) leave();
}

void PanelExit::onGUI() {
  engine::gui::setSkin(gameSkin());
  const float w = static_cast<float>(engine().platform().screenWidth());
  const float h = static_cast<float>(engine().platform().screenHeight());
  if (engine::gui::button({w - 160.0f, h - 66.0f, 140.0f, 46.0f}, "MENU")) leave();
}

}  // namespace game
