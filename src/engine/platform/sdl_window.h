// The desktop/phone window with its OpenGL context: OpenGL ES 3.0 where the
// driver has it, desktop OpenGL 3.3 core otherwise. Rendering subsystems draw
// into its framebuffer; the app swaps it once a frame.
#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

struct WindowConfig {
  std::string title = "Skystrike";
  int width = 1280;  // screen coordinates; the drawable may have more pixels on high-DPI screens
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

// On X11, SDL's video system opens libX11's input method, which parses the
// locale's whole Compose file (half a megabyte, some 20 ms of the start) to
// compose dead keys and Multi_key sequences in typed text. The game's screens
// type no text but a demo panel's field, so while one of these lives libX11
// finds an empty table instead. A Compose file the player chose (XCOMPOSEFILE)
// is left alone. The environment is not safe to change while other threads
// read it: make one before starting threads and release it once they are
// joined, before any child process could inherit it.
class ComposeTableSkip {
 public:
  explicit ComposeTableSkip(bool skip);
  ~ComposeTableSkip() { release(); }
  ComposeTableSkip(const ComposeTableSkip&) = delete;
  ComposeTableSkip& operator=(const ComposeTableSkip&) = delete;
  void release();  // the environment as it was

 private:
  bool set_ = false;
};

class SdlWindow {
 public:
  // Null when no window or context could be made (the reason is logged).
  static std::unique_ptr<SdlWindow> open(const WindowConfig& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  SDL_GLContext glContext() const { return context_; }
  bool isGles() const { return gles_; }
  // Pixels of the framebuffer, and the window's size in screen coordinates.
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;

  bool fullscreen() const;
  // Minimised: nothing drawn is seen.
  bool minimized() const;
  void toggleFullscreen();
  void swap();
  // Hands what is drawn so far to the driver without waiting for it: a
  // software rasteriser's threads start drawing it.
  void flush();
  // Reads what has been drawn this frame (before swap) and writes it as a PNG.
  bool saveScreenshot(const std::string& path) const;

 private:
  SdlWindow(SDL_Window* window, SDL_GLContext context, bool gles) : window_(window), context_(context), gles_(gles) {}

  SDL_Window* window_;
  SDL_GLContext context_;
  bool gles_;
};

}  // namespace engine
