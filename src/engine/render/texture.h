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
  // Call after changing pixels so that the GPU copy is refreshed (what was
  // known of a white core no longer holds).
  void markDirty() {
    dirty_ = true;
    whiteCore = clearCore = glm::vec4(0.0f);
  }

  bool smooth = true;    // linear filtering with mipmaps, else nearest
  // Between two mipmap levels: blend them (smoothest on a receding surface),
  // or take the nearer one, which a software rasteriser samples for far less
  // and which looks the same on images drawn near their own size (sprites).
  bool blendMipLevels = true;

  // Where every texel is opaque white, even after filtering, as fractions of
  // the image (x right, y down from the top row; min then max): drawers may
  // fill there with plain colour instead of sampling, which costs a software
  // rasteriser most of a pixel's price. With `whiteBands` the bands through
  // the core out to the edges are white too (a rounded rectangle's cross).
  // Empty (the default): nowhere known.
  glm::vec4 whiteCore{0.0f};
  bool whiteBands = false;
  bool hasWhiteCore() const { return whiteCore.z > whiteCore.x && whiteCore.w > whiteCore.y; }
  // Where every texel is fully transparent, even after filtering (the hole of
  // a ring), in the same fractions: drawers may leave it out. Empty: nowhere.
  glm::vec4 clearCore{0.0f};
  bool hasClearCore() const { return clearCore.z > clearCore.x && clearCore.w > clearCore.y; }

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
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
