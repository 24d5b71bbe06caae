// The way out of the holographic panel: a "MENU" button in the bottom right
// corner and Escape both load the main menu.
#pragma once
#include "engine/core/component.h"

namespace game {

class PanelExit : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "menu2";
  void leave();

 protected:
  void update() override;
  void onGUI() override;
};

}  // namespace game
