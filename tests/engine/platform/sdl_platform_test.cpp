// SDL platform pieces that work without a display, and the screenshot path
// on SDL's offscreen driver when the machine has one.
#include <gtest/gtest.h>
#include <glad/gl.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_window.h"
#include "support/warn_capture.h"
#include "support/window_child.h"

namespace {

TEST(SdlPlatform, OpensOnlyWebAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"http://example.com?q=1", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"httpx://example.com", false},
      {"", false},
      {"example.com", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(engine::isWebAddress(url), ok) << url;
}

// Draws a red top half over blue and saves it; returns 0 when saved, 77 when
// the machine has no offscreen GL.
int drawAndSave(const std::string& path) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::log::setLevel(engine::log::Level::Off);
  engine::WindowConfig config;
  config.width = 64;
  config.height = 48;
  auto window = engine::SdlWindow::open(config);
  if (!window) return 77;
  if (window->drawableSize() != glm::ivec2(64, 48)) return 2;
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 24, 64, 24);  // GL's y runs up: this is the top half
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  return window->saveScreenshot(path) ? 0 : 3;
}

TEST(ComposeTableSkip, EmptiesTheComposeTableOnlyWhileAliveAndLeavesAChosenFileAlone) {
  const char* const kVariable = "XCOMPOSEFILE";
  const char* const outer = std::getenv(kVariable);
  const std::string kept = outer ? outer : "";
  const auto current = [&] {
    const char* v = std::getenv(kVariable);
    return v ? std::string(v) : std::string("(unset)");
  };

  unsetenv(kVariable);
  {
    engine::ComposeTableSkip skip(true);
    EXPECT_EQ(current(), "/dev/null");
    skip.release();
    EXPECT_EQ(current(), "(unset)");
    setenv(kVariable, "/late/choice", 1);  // released: a later setting is not its own
  }
  EXPECT_EQ(current(), "/late/choice");
  unsetenv(kVariable);
  {
    engine::ComposeTableSkip noSkip(false);
    EXPECT_EQ(current(), "(unset)");
  }

  setenv(kVariable, "/home/player/.XCompose", 1);
  {
    engine::ComposeTableSkip skip(true);
    EXPECT_EQ(current(), "/home/player/.XCompose");
  }
  EXPECT_EQ(current(), "/home/player/.XCompose");

  if (outer) {
    setenv(kVariable, kept.c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

TEST(SdlWindow, ScreenshotKeepsTopAtTheTop) {
  const auto path = std::filesystem::temp_directory_path() / ("skystrike_shot_" + std::to_string(getpid()) + ".png");
  // The GL driver keeps allocations past exit that the leak checker would
  // blame on us, so the window lives in a child process that leaves at once.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(drawAndSave(path.string()));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no offscreen GL on this machine";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  std::filesystem::remove(path);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 48);
  auto at = [&](int x, int y) { return px + (static_cast<std::size_t>(y) * 64 + x) * 4; };
  EXPECT_EQ(at(5, 2)[0], 255);  // top row red
  EXPECT_EQ(at(5, 2)[2], 0);
  EXPECT_EQ(at(5, 45)[0], 0);   // bottom row blue
  EXPECT_EQ(at(5, 45)[2], 255);
  EXPECT_EQ(at(5, 45)[3], 255);
  stbi_image_free(px);
}

}  // namespace

namespace {

TEST(SdlPlatform, ScreenFollowsTheDrawableAndDevicesAreOptional) {
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) {
    engine::SdlPlatform platform(window);
    std::string out = std::to_string(platform.screenWidth()) + "x" + std::to_string(platform.screenHeight());
    window.toggleFullscreen();
    const glm::ivec2 full = window.drawableSize();
    out += full == glm::ivec2(platform.screenWidth(), platform.screenHeight()) && full != glm::ivec2(320, 200)
               ? " follows"
               : " stale";
    window.toggleFullscreen();
    platform.keepScreenOn(true);
    out += SDL_IsScreenSaverEnabled() ? " sleeps" : " awake";
    platform.keepScreenOn(false);
    out += SDL_IsScreenSaverEnabled() ? " sleeps" : " awake";
    platform.vibrate();  // no haptic device here: nothing happens
    platform.vibrate();
    // A driver that cannot lock the cursor (offscreen cannot) says so once, however often the game asks.
    testing_support::WarnCapture warnings;
    for (int frame = 0; frame < 3; ++frame) platform.lockCursor(true);
    const std::size_t warned = warnings.lines().size();
    out += (platform.cursorLocked() ? warned == 0 : warned == 1) ? " cursor ok" : " warned " + std::to_string(warned);
    return out;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  EXPECT_EQ(*seen, "320x200 follows awake sleeps cursor ok");
}

}  // namespace
