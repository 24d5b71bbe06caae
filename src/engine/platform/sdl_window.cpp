#include "engine/platform/sdl_window.h"

#include <glad/gl.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct ContextKind {
  const char* label;
  int profile;
  int major;
  int minor;
  bool gles;
};
constexpr ContextKind kContextKinds[] = {
    {"OpenGL ES 3.0", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
    {"OpenGL 3.3 core", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
};

// The GL driver and the libraries it brought in keep allocations in their
// globals to the end of the process. SDL unloads them at exit, and then the
// leak checker no longer sees those globals and blames the allocations on an
// unknown module; kept loaded (which costs nothing at exit) they are neither
// leaks nor noise, so leak reports show the game's own leaks.
void keepGraphicsLibrariesLoaded() {
#if defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0') dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// A software GL driver (Mesa's llvmpipe) allocates a frame's binned commands
// afresh every frame and frees them when it is drawn. Left to its defaults,
// glibc hands that memory back to the system at each free and the next frame
// faults it in again page by page, on the thread that issues the draw calls
// (some hundred faults a frame in flight). Kept on the heap, the
// pages are reused; the peak stays what the busiest frame needed.
void keepFrameMemoryMapped() {
#if defined(__GLIBC__)
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
}

constexpr const char* kComposeFileVariable = "XCOMPOSEFILE";

}  // namespace

ComposeTableSkip::ComposeTableSkip(bool skip) {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
  if (skip && !std::getenv(kComposeFileVariable)) set_ = setenv(kComposeFileVariable, "/dev/null", 0) == 0;
#else
  (void)skip;
#endif
}

void ComposeTableSkip::release() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
  if (set_) unsetenv(kComposeFileVariable);
#endif
  set_ = false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowConfig& config) {
  // Windows: window sizes in scaled units and a drawable in real pixels, as on
  // macOS and phones, so that one code path handles high-DPI screens.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error("Cannot start the video system: ", SDL_GetError());
    return nullptr;
  }
  keepFrameMemoryMapped();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  for (const ContextKind& kind : kContextKinds) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing draws with a stencil. Without one, a software rasteriser on X
    // gets a 32-bit depth buffer, compares it whole and writes no masked
    // stencil bits back (about 5% of the range's CPU time a frame); GPUs give
    // at least 24 bits as before.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.width, config.height, flags);
    if (!window) {
      log::warn("No window for ", kind.label, ": ", SDL_GetError());
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    keepGraphicsLibrariesLoaded();  // a refused context has loaded them too
    if (!context) {
      log::warn("No ", kind.label, " context: ", SDL_GetError());
      SDL_DestroyWindow(window);
      continue;
    }
    const int loaded = kind.gles ? gladLoadGLES2(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))
                                 : gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress));
    if (!loaded) {
      log::warn("Cannot load the ", kind.label, " functions");
      SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
      log::info("Vertical sync is not available: ", SDL_GetError());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log::info("Window ", config.width, "x", config.height, " with ", version ? version : kind.label, " on ",
              renderer ? renderer : "an unknown renderer");
    Texture::setGlAvailable(true);
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, kind.gles));
  }
  log::error("Cannot open a window with OpenGL ES 3.0 or OpenGL 3.3");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

SdlWindow::~SdlWindow() {
  Texture::setGlAvailable(false);  // GPU copies go with the context
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlWindow::minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlWindow::toggleFullscreen() {
  const bool to = !fullscreen();
  if (SDL_SetWindowFullscreen(window_, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::warn("Cannot switch ", to ? "to" : "out of", " fullscreen: ", SDL_GetError());
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::flush() { glFlush(); }

bool SdlWindow::saveScreenshot(const std::string& path) const {
  const glm::ivec2 size = drawableSize();
  if (size.x <= 0 || size.y <= 0) {
    log::error("Cannot take a screenshot of an empty window");
    return false;
  }
  const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<unsigned char> pixels(w * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);  // a post effect may have left its own bound
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();  // offscreen drivers draw lazily
  while (glGetError() != GL_NO_ERROR) {
  }  // earlier errors are the renderer's, not ours
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
    log::error("Cannot read the frame back (GL error ", err, ")");
    return false;
  }
  // GL rows run bottom to top, PNG rows top to bottom.
  const std::size_t stride = w * 4;
  std::vector<unsigned char> row(stride);
  for (std::size_t y = 0; y < h / 2; ++y) {
    unsigned char* top = pixels.data() + y * stride;
    unsigned char* bottom = pixels.data() + (h - 1 - y) * stride;
    std::memcpy(row.data(), top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, row.data(), stride);
  }
  // The default framebuffer's alpha is meaningless on screen: store it opaque.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), static_cast<int>(stride))) {
    log::error("Cannot write the screenshot to '", path, "'");
    return false;
  }
  log::info("Screenshot ", size.x, "x", size.y, " written to '", path, "'");
  return true;
}

}  // namespace engine
