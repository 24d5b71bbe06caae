// A 2D image in CPU memory (RGBA8, rows top to bottom), uploaded to the GPU on
// first use when a GL context exists. Shared by rendering, the UI and the GUI.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  glm::vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, const glm::vec4& rgba);
  void fill(const glm::vec4& rgba);
  // Call after changing pixels so that the GPU copy and the coverage are
  // worked out again.
  void markDirty() {
    dirty_ = true;
    coverageKnown_ = false;
  }

  bool smooth = true;    // linear filtering with mipmaps, else nearest
  // Between two mipmap levels: blend them (smoothest on a receding surface),
  // or take the nearer one, which a software rasteriser samples for far less
  // and which looks the same on images drawn near their own size (sprites).
  bool blendMipLevels = true;

  // The image as a grid of cells (8 texels a side or more, at most 16 by 16),
  // each wholly transparent, wholly opaque white or mixed as filtering reads
  // it (2 texels round the cell count too): drawers may leave clear cells out
  // and fill white ones with plain colour instead of sampling, which costs a
  // software rasteriser most of a pixel's price. Worked out from the pixels
  // when first asked for after a change.
  enum class Cell : std::uint8_t { Clear, Mixed, White };
  struct Coverage {
    int cols = 1, rows = 1;
    std::vector<Cell> cells{Cell::Mixed};  // row by row, top row first
    Cell at(int col, int row) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
    bool allMixed() const;
  };
  const Coverage& coverage() const;

  // The GL texture name, uploading first if needed; 0 without a GL context.
  unsigned glHandle() const;
  // Drops GPU copies when the context goes away. Each new context starts a
  // new generation, so names from an old one are never reused.
  static void setGlAvailable(bool available);
  static bool glAvailable();
  static unsigned glGeneration();

 private:
  int width_;
  int height_;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
  mutable unsigned gl_ = 0;
  mutable unsigned glGeneration_ = 0;
  mutable bool dirty_ = true;
  mutable bool coverageKnown_ = false;
  mutable Coverage coverage_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
