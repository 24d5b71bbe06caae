// The way out of the holographic panel: a "MENU" button in the bottom right
// corner (growing with the screen) and Escape both load the main menu.
#pragma once
#include "engine/core/component.h"
#include "engine/gui/gui_scale.h"

namespace game {

class PanelExit : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "menu2";
  void leave();

 protected:
  void update() override;
  void onGUI() override;

 private:
  engine::ScaledSkin scaledSkin_;
};

}  // namespace game
