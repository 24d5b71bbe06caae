/*
 * Answers the engine's device requests through SDL and hands raw SDL events to registered
 * callbacks. Screen size and cursor state are asked for afresh on each call, so a resize or mode
 * change needs no bookkeeping here. The haptic device is opened by the first vibrate() and held
 * until destruction. Callbacks run inside dispatch(), on its caller's thread.
 */
#include "engine/platform/sdl_platform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/sdl_window.h"

namespace engine {

bool isWebAddress(const std::string& url) {
  std::string scheme;
  // With no colon, find gives npos and the whole string becomes the scheme; a bare "http" then
  // fails the "://" comparison.
  for (char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t hostStart = 0;
  if (scheme == "http") {
    hostStart = 7;
  } else if (scheme == "https") {
    hostStart = 8;
  } else {
    return false;
  }
  if (url.compare(scheme.size(), 3, "://") != 0) return false;
  const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  const std::size_t hostLength = (hostEnd == std::string::npos ? url.size() : hostEnd) - hostStart;
  if (hostLength == 0) return false;
  // Covers the whole address, path and query too. The unsigned cast keeps UTF-8 bytes from 0x80 up
  // from counting as negative and being refused.
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

SdlPlatform::SdlPlatform(SdlWindow& window) : window_(window) {}

SdlPlatform::~SdlPlatform() {
  if (haptic_) {
    SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
}

int SdlPlatform::screenWidth() const { return window_.drawableSize().x; }
int SdlPlatform::screenHeight() const { return window_.drawableSize().y; }

void SdlPlatform::keepScreenOn(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlPlatform::vibrate() {
  if (!hapticTried_) {
    // Opened on first use: most desktops have no haptic device at all.
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
      if (SDL_NumHaptics() > 0) haptic_ = SDL_HapticOpen(0);
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
      // Keeps a non-null haptic_ paired with one held subsystem reference, which the destructor
      // gives back.
      if (!haptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
  }
  if (haptic_) SDL_HapticRumblePlay(haptic_, 0.75f, 400);
}

void SdlPlatform::openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    log::warn("Refusing to open '", url, "': only http and https addresses are opened");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log::warn("Cannot open '", url, "': ", SDL_GetError());
}

void SdlPlatform::lockCursor(bool locked) {
  if (locked == cursorLocked()) return;  // the kit's controller asks every frame
  if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && !cursorWarned_) {
    cursorWarned_ = true;  // once: a driver without it would fail every frame
    log::warn("Cannot ", locked ? "lock" : "free", " the mouse cursor: ", SDL_GetError());
  }
}

bool SdlPlatform::cursorLocked() const { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

bool SdlPlatform::isAndroid() const {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

int SdlPlatform::addEventListener(EventListener listener) {
  // Ids are never reused, so one held by a running dispatch cannot come to mean another listener.
  listeners_.push_back({nextListenerId_, std::move(listener)});
  return nextListenerId_++;
}

void SdlPlatform::removeEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void SdlPlatform::dispatch(const SDL_Event& event) {
  // A listener may add or remove listeners: walk a copy of the ids.
  std::vector<int> ids;
  for (const Listener& l : listeners_) ids.push_back(l.id);
  for (int id : ids) {
    // Looked up again because an earlier callback may have removed it; listeners added meanwhile
    // wait for the next event.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; });
    if (it != listeners_.end()) {
      // Called through a copy: removing itself, or an add that regrows the vector, would destroy
      // the function while it runs.
      const EventListener fn = it->fn;
      fn(event);
    }
  }
}

}  // namespace engine
