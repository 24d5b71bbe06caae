/*
 * Opens a hidden window with a GL ES 3 context and reads its default framebuffer back as bytes, a
 * single colour or a PNG. The constructor starts video, then makes the window, the context and the
 * GL entry points in that order, and stops at the first failure with the reason in error_.
 * context_ is set only when all of these have worked, so ok() is the guard for the reads. The PNG
 * path goes through readPixels and turns the rows over.
 */
#include "support/gl_context.h"

#include <SDL.h>
#include <glad/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/texture.h"

namespace testing_support {

namespace {

// Video and the GL driver stay loaded for the whole test process: unloading
// the driver would hide where its own allocations came from from the leak
// checker, which then cannot tell them from ours.
bool startVideoOnce(std::string& error) {
  // Runs once per process, so a failure is remembered and a later GlContext reports the same text
  // without trying again.
  static std::string failure = [] {
    // Has to come before the video subsystem starts, which is when SDL picks its driver. The 1
    // overrides a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("SDL video did not start: ") + SDL_GetError();
    if (SDL_GL_LoadLibrary(nullptr) != 0) return std::string("no GL library: ") + SDL_GetError();
    return std::string();
  }();
  error = failure;
  return failure.empty();
}

}  // namespace

GlContext::GlContext(int width, int height) : width_(width), height_(height) {
  if (!startVideoOnce(error_)) return;
  // SDL uses these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error_ = std::string("no offscreen window: ") + SDL_GetError();
    return;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(window_);
  if (!ctx) {
    // The window stays in window_ and is left for the destructor to destroy.
    error_ = std::string("no GL ES 3 context: ") + SDL_GetError();
    return;
  }
  if (!gladLoadGLES2(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
    // context_ is still null here, so the destructor wouldn't delete this context.
    SDL_GL_DeleteContext(ctx);
    error_ = "glad could not load GL ES 2/3 entry points";
    return;
  }
  context_ = ctx;
  engine::Texture::setGlAvailable(true);
}

GlContext::~GlContext() {
  if (context_) {
    // Turned off while the context still exists, the reverse of the order in the constructor.
    engine::Texture::setGlAvailable(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
}

std::vector<std::uint8_t> GlContext::readPixels() const {
  // Without a context the caller still gets a buffer of full size, all zero.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  if (!ok()) return px;
  glFinish();
  // Drawing code may have left another framebuffer bound for reading.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

glm::vec4 GlContext::pixel(int x, int y) const {
  if (!ok()) return glm::vec4(0.0f);
  glFinish();
  std::uint8_t p[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

bool GlContext::writePng(const std::string& path) const {
  const std::vector<std::uint8_t> px = readPixels();
  const int stride = width_ * 4;
  std::vector<std::uint8_t> flipped(px.size());
  // GL delivers the bottom row first and a PNG starts at the top: at height 180, output row 0 is
  // taken from row 179.
  for (int y = 0; y < height_; ++y)
    std::copy_n(px.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride), stride,
                flipped.begin() + static_cast<std::ptrdiff_t>(y * stride));
  return stbi_write_png(path.c_str(), width_, height_, 4, flipped.data(), stride) != 0;
}

}  // namespace testing_support
