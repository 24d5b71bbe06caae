// Fonts: the default TrueType file, and glyph atlases baked from a font file
// with stb_truetype (printable ASCII; other characters show as '?').
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// DejaVu Sans (bold when asked) from fonts-dejavu-core; "" when not installed.
std::string defaultFontPath(bool bold = false);

// One glyph placed by a layout, in pixels of the atlas' size with y up from
// the first line's baseline, and its texture rectangle (uv origin bottom left).
struct GlyphQuad {
  glm::vec2 min, max;
  glm::vec2 uvMin, uvMax;
  int line = 0;
};

class FontAtlas {
 public:
  // Cached per file and size. Null (with one log line) when the file cannot
  // be read or is not a font.
  static std::shared_ptr<FontAtlas> get(const std::string& path, int pixelHeight);

  int pixelHeight() const { return pixelHeight_; }
  float ascent() const { return ascent_; }       // above the baseline, pixels
  float lineHeight() const { return lineHeight_; }
  const TexturePtr& texture() const { return texture_; }  // white, alpha = coverage

  // Lays text out line by line ('\n' breaks), every line starting at x = 0.
  // lineWidths receives each line's advance.
  std::vector<GlyphQuad> layout(const std::string& text, std::vector<float>* lineWidths = nullptr) const;

 private:
  struct Baked {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance;
  };
  int pixelHeight_ = 0;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  int atlasSize_ = 0;
  std::vector<Baked> glyphs_;  // ' ' .. '~'
  TexturePtr texture_;
};

}  // namespace engine
