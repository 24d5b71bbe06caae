// The overlay of a kit-flown game, drawn by the immediate-mode GUI in its own
// skin, growing with the screen as the menus do. Playing (Mode 0): the kills and score, the selected weapon's icon and
// its rounds or reload, and a help line; Escape pauses. Game over (1): the
// player's controller stops reading input, the cursor is freed, and Restart
// or Main menu. Paused (2): the same with the clock stopped, Resume (Escape
// too) or Main menu. The overlay finds the scene's GameManager and
// PlayerController each time it draws; without a controller it draws nothing
// while playing, but Escape still pauses.
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/gui/gui_skin.h"
#include "engine/render/texture.h"
#include "engine/gui/gui_scale.h"

namespace game {

class GameManager;
class PlayerController;

class GameUI : public engine::Component {
 public:
  static constexpr int kPlaying = 0;
  static constexpr int kGameOver = 1;
  static constexpr int kPaused = 2;
  // Where Main menu leads.
  static constexpr const char* kMenuScene = "menu2";

  std::shared_ptr<engine::GuiSkin> skin;  // optional
  engine::TexturePtr Logo;                // optional: over the pause and game-over screens
  int Mode = kPlaying;

  // What the button handlers do, for the overlay's own buttons and for tests.
  void Restart();
  void Resume();
  void MainMenu();

 protected:
  void onGUI() override;

 private:
  void drawPlaying(PlayerController* player, const GameManager* manager, int w, int h, float s);
  void drawStopped(PlayerController* player, const GameManager* manager, int w, int h, float s);

  engine::ScaledSkin scaledSkin_;  // `skin` at the screen's scale
};

}  // namespace game
