// What the app itself does with window and system events, next to the game's
// input: F11 toggles fullscreen, and going to the background (a phone
// switching apps) holds the game's sound until it comes back. Losing the
// focus changes nothing: the game keeps running with its state.
#pragma once
#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/platform/sdl_window.h"

namespace app {

class WindowEvents {
 public:
  WindowEvents(engine::SdlWindow& window, engine::Engine& engine) : window_(window), engine_(engine) {}
  void handle(const SDL_Event& event);

 private:
  engine::SdlWindow& window_;
  engine::Engine& engine_;
  bool inBackground_ = false;
};

}  // namespace app
