/*
 * Draws the overlay for the current Mode and changes Mode from the Escape key and the buttons.
 * onGUI() sets the scaled skin, handles the key, then calls drawPlaying() or drawStopped(). These
 * two also write game state: the first sets the player's Active flag, the second clears it and,
 * while paused, sets the time scale to zero again on each pass. Leaving the pause therefore takes
 * both a new Mode and a restored time scale.
 */
#include "game/missions/game_ui.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/gui/gui_calls.h"
#include "engine/input/input_state.h"
#include "game/aircraft/player_controller.h"
#include "engine/gui/gui_scale.h"
#include "game/missions/game_manager.h"
#include "kit/flight_physics.h"
#include "kit/weapon_selector.h"

namespace game {
namespace {

namespace gui = engine::gui;
using engine::Rect;
using engine::TextAlign;

// The skin's label, placed the given way.
engine::GuiStyle label(TextAlign alignment) {
  // Works on a copy, so the alignment set here does not leak into the skin's shared label style.
  engine::GuiStyle style = gui::skin().label;
  style.alignment = alignment;
  return style;
}

// A custom style of the skin, when it has one.
const engine::GuiStyle* custom(const char* name) {
  // The result points into the current skin's own list, so it is used within the same draw and not
  // stored.
  for (const engine::GuiStyle& s : gui::skin().customStyles)
    if (s.name == name) return &s;
  return nullptr;
}

std::string ammunitionText(const kit::ProjectileLauncher& launcher) {
  // An empty text tells drawPlaying() to draw no rounds label.
  if (launcher.unlimited) return {};
  const float progress = launcher.reloadProgress();
  // The percentage is one minus the progress value, rounded down: 0.25 shows as "Reloading 75%".
  // With rounds left, or at zero progress, the plain count is shown.
  if (launcher.ammunition <= 0 && progress > 0.0f)
    return "Reloading " + std::to_string(static_cast<int>(std::floor((1.0f - progress) * 100.0f))) + "%";
  return std::to_string(launcher.ammunition);
}

}  // namespace

void GameUI::Restart() {
  engine().setTimeScale(1.0f);
  Mode = kPlaying;
  engine().loadScene(scene().name());
}

void GameUI::Resume() {
  // Both lines are needed: with Mode left at kPaused, the next drawStopped() would set the time
  // scale back to zero.
  Mode = kPlaying;
  engine().setTimeScale(1.0f);
}

void GameUI::MainMenu() {
  // A pause leaves the time scale at zero, so it is restored before the next scene is asked for.
  engine().setTimeScale(1.0f);
  Mode = kPlaying;
  engine().loadScene(kMenuScene);
}

void GameUI::onGUI() {
  const float s = engine::guiScale(engine().platform());
  // Must come before the drawing, because label() and custom() read whichever skin is set.
  gui::setSkin(scaledSkin_.get(skin, s));
  const int w = engine().platform().screenWidth();
  const int h = engine().platform().screenHeight();
  auto* player = scene().findComponent<PlayerController>();
  const auto* manager = scene().findComponent<GameManager>();
  // Keys act once a frame, in the drawing pass (the layout pass sees the same press).
  if (gui::drawingPass() && input().keyDown(engine::Key::Escape)) {
    // The else keeps one press from pausing and resuming at once. On the game-over screen Escape
    // does nothing.
    if (Mode == kPlaying) Mode = kPaused;
    else if (Mode == kPaused) Resume();
  }
  if (Mode == kPlaying)
    drawPlaying(player, manager, w, h, s);
  else
    drawStopped(player, manager, w, h, s);
}

// The overlay is laid out in reference pixels (a 1280x720 screen) and drawn times s.
void GameUI::drawPlaying(PlayerController* player, const GameManager* manager, int w, int h, float s) {
  if (!player) return;
  // Set on each pass, so Resume() need not touch the player to give control back.
  player->Active = true;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  if (manager) {
    gui::label(engine::scaled(Rect(20, 20, 200, 30), s), "Killed " + std::to_string(manager->Killed));
    gui::label(engine::scaled(Rect(20, 50, 200, 30), s), "Score " + std::to_string(manager->Score));
  }
  const kit::FlightPhysics* flight = player->flight.get();
  const kit::WeaponSelector* weapons = flight ? flight->weaponSelector() : nullptr;
  if (const kit::Weapon* weapon = weapons ? weapons->currentWeapon() : nullptr) {
    // Offsets count from the lower right corner: at s = 1.5 the icon starts 150 pixels in from the
    // right and is 120 wide, which leaves a margin of 30.
    if (weapon->icon) gui::drawTexture(Rect(W - 100 * s, H - 100 * s, 80 * s, 80 * s), weapon->icon);
    if (const std::string text = ammunitionText(*weapon->launcher); !text.empty())
      gui::label(Rect(W - 230 * s, H - 120 * s, 200 * s, 30 * s), text, label(TextAlign::UpperRight));
  }
  engine::GuiStyle help = label(TextAlign::UpperLeft);
  help.wordWrap = false;  // one line, even where it runs past its box
  help.fontSize = static_cast<int>(std::lround(16 * s));
  gui::label(Rect(20 * s, H - 50 * s, 250 * s, 30 * s), "R : Switch Guns C : Change Camera", help);
}

void GameUI::drawStopped(PlayerController* player, const GameManager* manager, int w, int h, float s) {
  const bool paused = Mode == kPaused;
  if (paused) engine().setTimeScale(0.0f);
  if (player) player->Active = false;
  engine().platform().lockCursor(false);
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  // Integer halves keep the centre on a whole pixel: a width of 1281 gives 640.
  const int halfW = w / 2, halfH = h / 2;
  if (const engine::GuiStyle* backdrop = custom("Backdrop")) gui::box(Rect(0, 0, W, H), "", *backdrop);
  const engine::GuiStyle* title = custom("Title");
  const float midX = static_cast<float>(halfW), midY = static_cast<float>(halfH);
  gui::label(Rect(0, midY + 10 * s, W, 30 * s), paused ? "Pause" : "Game Over", title ? *title : label(TextAlign::MiddleCenter));
  if (manager)
    gui::label(Rect(0, midY - 190 * s, W, 30 * s),
               "Score " + std::to_string(manager->Score) + "    Killed " + std::to_string(manager->Killed),
               label(TextAlign::MiddleCenter));
  if (Logo) {
    const float lw = static_cast<float>(Logo->width()) * s, lh = static_cast<float>(Logo->height()) * s;
    // Rounding down keeps the left edge on a whole pixel: a 301-pixel logo at scale 1 around 640
    // would start at 489.5 and is put at 489.
    gui::drawTexture(Rect(std::floor(midX - lw / 2), midY - 150 * s, lw, lh), Logo);
  }
  const Rect first(midX - 150 * s, midY + 50 * s, 300 * s, 40 * s);
  const Rect second(midX - 150 * s, midY + 100 * s, 300 * s, 40 * s);
  // The first slot holds Resume or Restart. The choice uses the Mode read at the top of this pass,
  // so a handler that changes Mode does not alter the rest of the screen until the next one.
  if (paused) {
    if (gui::button(first, "Resume")) Resume();
  } else if (gui::button(first, "Restart")) {
    Restart();
  }
  if (gui::button(second, "Main menu")) MainMenu();
}

}  // namespace game
