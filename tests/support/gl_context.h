// An offscreen OpenGL ES 3 context for tests that draw: SDL's offscreen
// video driver (EGL pbuffer, no display needed) with a hidden window. Reads
// back the default framebuffer and can save it as a PNG to look at.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct SDL_Window;

namespace testing_support {

class GlContext {
 public:
  explicit GlContext(int width = 320, int height = 180);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // RGBA8 rows bottom to top (glFinish first).
  std::vector<std::uint8_t> readPixels() const;
  // One pixel of the default framebuffer, origin bottom left, 0..1 per channel.
  glm::vec4 pixel(int x, int y) const;
  // Writes the framebuffer top row first; false on failure.
  bool writePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace testing_support
