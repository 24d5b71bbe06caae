// Device services on SDL: the window's drawable as the screen, screen saver,
// haptic rumble, web addresses, the locked cursor. Raw SDL events reach listeners here (for
// example the GUI's text input) once the input source has pumped them.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/platform.h"

namespace engine {

class SdlWindow;

// True for an absolute http or https address with a host and no spaces or
// control characters: the only kind openURL passes on to the system.
bool isWebAddress(const std::string& url);

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(SdlWindow& window);
  ~SdlPlatform() override;

  int screenWidth() const override;
  int screenHeight() const override;
  void keepScreenOn(bool on) override;
  void vibrate() override;
  void openURL(const std::string& url) override;
  void lockCursor(bool locked) override;
  bool cursorLocked() const override;
  bool isAndroid() const override;
  bool headless() const override { return false; }

  SdlWindow& window() const { return window_; }

  using EventListener = std::function<void(const SDL_Event&)>;
  // Returns an id for removeEventListener.
  int addEventListener(EventListener listener);
  void removeEventListener(int id);
  void dispatch(const SDL_Event& event);

 private:
  SdlWindow& window_;
  SDL_Haptic* haptic_ = nullptr;
  bool hapticTried_ = false;
  bool cursorWarned_ = false;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
