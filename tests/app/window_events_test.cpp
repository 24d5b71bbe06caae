// The app's own reactions to window and system events.
#include "app/window_events.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "support/window_child.h"

namespace {

// The braces zero the whole event, so only the fields set here carry meaning. SDL marks the
// key-down events that a held key produces with repeat, which is how they differ from a new press.
SDL_Event keyDown(SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(WindowEvents, F11TogglesFullscreenOncePerPress) {
  // The body runs beside a real window and its text comes back as an optional. An empty one means
  // no window could be made, and the test is skipped, not failed.
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) {
    engine::Engine eng;
    app::WindowEvents events(window, eng);
    std::string out = window.fullscreen() ? "full" : "windowed";
    for (const SDL_Event& e : {keyDown(SDL_SCANCODE_F11), keyDown(SDL_SCANCODE_F11, true), keyDown(SDL_SCANCODE_F),
                               keyDown(SDL_SCANCODE_F11)}) {
      events.handle(e);
      out += window.fullscreen() ? " full" : " windowed";
    }
    return out;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  // The start, then one word per event: the press switches to full screen, the repeat and the
  // plain F change nothing, and the second press switches back.
  EXPECT_EQ(*seen, "windowed full full full windowed");
}

TEST(WindowEvents, BackgroundHoldsSoundWithoutUndoingTheGamesPause) {
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) {
    engine::Engine eng;
    auto& audio = eng.addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    app::WindowEvents events(window, eng);
    std::string out;
    // Records the hold and the pause separately, since the two must not overwrite each other.
    auto note = [&] { out += std::string(audio.suspended() ? "held" : "playing") + (audio.paused() ? "+paused " : " "); };
    events.handle(appEvent(SDL_APP_WILLENTERBACKGROUND));
    note();
    events.handle(appEvent(SDL_APP_DIDENTERBACKGROUND));
    audio.setPaused(true);  // the game pauses while away
    note();
    events.handle(appEvent(SDL_APP_WILLENTERFOREGROUND));
    note();
    events.handle(appEvent(SDL_APP_DIDENTERFOREGROUND));
    note();
    // Losing the focus is not going to the background.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.handle(focus);
    audio.setPaused(false);
    note();
    return out;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  // The sound is held from the first background event and released at the first foreground one.
  // The pause made in between survives that release and ends only when the game lifts it. The last
  // entry shows that losing the focus held nothing.
  EXPECT_EQ(*seen, "held held+paused playing+paused playing+paused playing ");
}

}  // namespace
