/*
 * Keeps an image in CPU memory and derives two things from it on demand: a GL texture and a grid
 * of clear, white and mixed cells. markDirty() makes both stale, and glHandle() and coverage()
 * redo their work only when next asked. Two file-wide globals record whether a context exists and
 * its generation, which each texture compares with its own before using its GL name.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <glad/gl.h>
#include <stb/stb_image_resize.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {
bool g_glAvailable = false;
unsigned g_glGeneration = 0;
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// A size below 1 becomes 1, and a new image is opaque white. pixels_ is sized from the clamped
// members, which are declared, and so initialised, before it.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

Texture::~Texture() {
  // A name from an earlier context may belong to another texture by now, so only one of the
  // current generation is deleted.
  if (gl_ && g_glAvailable && glGeneration_ == g_glGeneration) glDeleteTextures(1, &gl_);
}

glm::vec4 Texture::pixel(int x, int y) const {
  // Reads outside the image give the nearest edge pixel, whereas setPixel() ignores writes there.
  x = clamp(x, 0, width_ - 1);
  y = clamp(y, 0, height_ - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::setPixel(int x, int y, const glm::vec4& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  pixels_[i] = toByte(c.r);
  pixels_[i + 1] = toByte(c.g);
  pixels_[i + 2] = toByte(c.b);
  pixels_[i + 3] = toByte(c.a);
  markDirty();
}

void Texture::fill(const glm::vec4& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

bool Texture::Coverage::allMixed() const {
  return std::all_of(cells.begin(), cells.end(), [](Cell c) { return c == Cell::Mixed; });
}

const Texture::Coverage& Texture::coverage() const {
  if (coverageKnown_) return coverage_;
  coverageKnown_ = true;
  constexpr int kCellTexels = 8, kMostCells = 16;
  constexpr int kReach = 2;  // texels beyond a cell that bilinear filtering (and a coarser level) blends in
  Coverage c;
  // Rounded up, then capped: 20 texels make 3 columns, 300 make 38 and so 16.
  c.cols = std::clamp((width_ + kCellTexels - 1) / kCellTexels, 1, kMostCells);
  c.rows = std::clamp((height_ + kCellTexels - 1) / kCellTexels, 1, kMostCells);
  c.cells.assign(static_cast<std::size_t>(c.cols * c.rows), Cell::Mixed);
  for (int row = 0; row < c.rows; ++row)
    for (int col = 0; col < c.cols; ++col) {
      // Texels past the image's edge read as the edge's own (clamped).
      const int x0 = std::max(col * width_ / c.cols - kReach, 0), x1 = std::min((col + 1) * width_ / c.cols + kReach, width_);
      // With 32 texels in 4 cells, cell 1 covers 8 to 15 and the reach widens it to 6 to 17; the
      // end is exclusive.
      const int y0 = std::max(row * height_ / c.rows - kReach, 0), y1 = std::min((row + 1) * height_ / c.rows + kReach, height_);
      bool clear = true, white = true;
      for (int y = y0; y < y1 && (clear || white); ++y)
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
          clear = clear && p[3] == 0;
          white = white && p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
        }
      // Clear looks at alpha alone, whatever the colour beneath.
      c.cells[static_cast<std::size_t>(row * c.cols + col)] = clear ? Cell::Clear : white ? Cell::White : Cell::Mixed;
    }
  coverage_ = std::move(c);
  return coverage_;
}

void Texture::setGlAvailable(bool available) {
  // Only the step from unavailable to available counts, so a context change has to be reported as
  // false and then true.
  if (available && !g_glAvailable) ++g_glGeneration;
  g_glAvailable = available;
}
bool Texture::glAvailable() { return g_glAvailable; }
unsigned Texture::glGeneration() { return g_glGeneration; }

namespace {

// The smaller levels, each half the one before, made on the CPU: a software
// driver would make them by drawing, which first compiles its shaders.
void uploadMipmaps(const std::vector<std::uint8_t>& top, int width, int height) {
  std::vector<std::uint8_t> above = top, level;
  // Runs down to 1 by 1, since a mipmapped filter needs the full chain: 5x3 gives 2x1, then 1x1.
  for (int mip = 1; width > 1 || height > 1; ++mip) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    level.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Zero strides mean tightly packed rows. Naming channel 3 as alpha weights the colours by it,
    // so transparent texels don't bleed into edges.
    stbir_resize_uint8_generic(above.data(), width, height, 0, level.data(), w, h, 0, 4, 3, 0,
                               STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_LINEAR,
                               nullptr);
    glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    above.swap(level);
    width = w;
    height = h;
  }
}

}  // namespace

unsigned Texture::glHandle() const {
  if (!g_glAvailable) return 0;
  if (gl_ && glGeneration_ != g_glGeneration) {
    gl_ = 0;  // belonged to a context that is gone
    dirty_ = true;
  }
  if (!gl_) {
    glGenTextures(1, &gl_);
    glGeneration_ = g_glGeneration;
  }
  if (dirty_) {
    // Bound only when uploading, so callers can't count on the texture being bound on return.
    glBindTexture(GL_TEXTURE_2D, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The filter settings are read only during an upload, so changing smooth or blendMipLevels
    // later needs markDirty().
    if (smooth) {
      uploadMipmaps(pixels_, width_, height_);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    dirty_ = false;
  }
  return gl_;
}

}  // namespace engine
