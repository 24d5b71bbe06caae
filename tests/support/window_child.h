// Runs a function beside a real SdlWindow on SDL's offscreen driver, in a
// forked child: the GL driver keeps allocations past the window that the leak
// checker would blame on the test. The function reports what it saw as text
// for the test to compare.
#pragma once
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/sdl_window.h"
#include "support/child_process.h"

namespace testing_support {

// nullopt when this machine has no offscreen GL (the test should skip).
inline std::optional<std::string> runBesideWindow(int width, int height,
                                                  const std::function<std::string(engine::SdlWindow&)>& fn) {
  static const std::string kNoWindow = "\x01no window";
  const ChildResult r = runInChild([&]() -> std::string {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // An offscreen window never has the focus; pads must still be heard.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    auto window = engine::SdlWindow::open(config);
    if (!window) return kNoWindow;
    return fn(*window);
  });
  if (r.output == kNoWindow) return std::nullopt;
  if (!r.exitedCleanly()) return "the child failed with status " + std::to_string(r.status) + ": " + r.output;
  return r.output;
}

}  // namespace testing_support
