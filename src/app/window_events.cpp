#include "app/window_events.h"

#include "app/subsystems.h"

namespace app {

void WindowEvents::handle(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) window_.toggleFullscreen();
  // SDL sends both the "will" and the "did" event of a switch; act on the first.
  const bool toBackground = e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND;
  const bool toForeground = e.type == SDL_APP_WILLENTERFOREGROUND || e.type == SDL_APP_DIDENTERFOREGROUND;
  if ((toBackground && !inBackground_) || (toForeground && inBackground_)) {
    inBackground_ = toBackground;
    setInBackground(engine_, inBackground_);
  }
}

}  // namespace app
