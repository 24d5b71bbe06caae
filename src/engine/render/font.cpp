/*
 * Bakes the printable ASCII glyphs of a font file into one square texture and lays text out as
 * quads over it. A file is checked, then measured, then baked into an atlas that is shared through
 * a cache by path and pixel height. Layout reads only the metrics and glyph boxes stored at that
 * time, so the font file is not needed again.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stb_truetype.h>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr int kFirst = 32;
constexpr int kCount = 95;  // ' ' .. '~'

// Reads four bytes, highest first; the caller must make sure that at + 3 lies inside the data.
std::uint32_t be32(const std::vector<unsigned char>& d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// stb_truetype trusts its input; check that the table directory and every
// table lie inside the file before handing it over.
bool looksLikeFont(const std::vector<unsigned char>& d) {
  if (d.size() < 12) return false;
  const std::uint32_t tag = be32(d, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
  const std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
  // The header takes 12 bytes and each directory entry 16, so 10 tables need at least 172 bytes.
  // Passing this keeps the reads in the loop below in range.
  if (tables == 0 || 12 + tables * 16 > d.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    // Held in 64 bits because the sum of two 32-bit values can wrap: 0xFFFFFFF0 + 0x20 would
    // become 0x10 and pass the check.
    const std::uint64_t offset = be32(d, entry + 8), length = be32(d, entry + 12);
    if (offset + length > d.size()) return false;
  }
  return true;
}
}  // namespace

std::string defaultFontPath(bool bold) {
  const std::string path =
      std::string("/usr/share/fonts/truetype/dejavu/") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  // With an error code the check returns false on failure instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::shared_ptr<FontAtlas> FontAtlas::get(const std::string& path, int pixelHeight) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<FontAtlas>> cache;
  // Clamped before the key is built, so requests for 1 and 4 pixels share one entry.
  pixelHeight = std::clamp(pixelHeight, 4, 256);
  const auto key = std::make_pair(path, pixelHeight);
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (!looksLikeFont(file) ||
      !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    log::warn("font '", path, "' could not be read; text in it is not drawn");
    // The failure is cached too, so later requests return null without reading the file or warning
    // again.
    cache[key] = nullptr;
    return nullptr;
  }
  auto atlas = std::shared_ptr<FontAtlas>(new FontAtlas());
  atlas->pixelHeight_ = pixelHeight;
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // The descent is negative below the baseline, so subtracting it adds to the height.
  atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;

  // Grow the atlas until every glyph fits.
  std::vector<stbtt_bakedchar> baked(kCount);
  std::vector<unsigned char> alpha;
  int size = 128;
  for (;; size *= 2) {
    alpha.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    // A result above 0 means that every glyph fitted; otherwise the side doubles and baking
    // restarts on a cleared bitmap, up to 4096.
    if (stbtt_BakeFontBitmap(file.data(), 0, static_cast<float>(pixelHeight), alpha.data(), size, size, kFirst,
                             kCount, baked.data()) > 0 || size >= 4096)
      break;
  }
  atlas->atlasSize_ = size;
  atlas->texture_ = std::make_shared<Texture>(size, size, "font " + path);
  auto& px = atlas->texture_->pixels();
  for (std::size_t i = 0; i < alpha.size(); ++i) {
    // White everywhere, with the glyph's coverage in alpha, so blending at a glyph's edge brings
    // in no dark colour.
    px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
    px[i * 4 + 3] = alpha[i];
  }
  atlas->texture_->markDirty();
  for (const stbtt_bakedchar& b : baked)
    atlas->glyphs_.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
  cache[key] = atlas;
  return atlas;
}

std::vector<GlyphQuad> FontAtlas::layout(const std::string& text, std::vector<float>* lineWidths) const {
  std::vector<GlyphQuad> quads;
  if (lineWidths) lineWidths->clear();
  const float inv = 1.0f / static_cast<float>(atlasSize_);
  float x = 0.0f, baseline = 0.0f;
  int line = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      if (lineWidths) lineWidths->push_back(x);
      x = 0.0f;
      baseline -= lineHeight_;
      ++line;
      continue;
    }
    if (ch == '\r') continue;
    // Works on bytes, not characters: a two-byte UTF-8 letter comes out as two question marks.
    const int index = (ch >= kFirst && ch < kFirst + kCount) ? ch - kFirst : '?' - kFirst;
    const Baked& g = glyphs_[static_cast<std::size_t>(index)];
    // A glyph without pixels gets no quad but still moves x on.
    if (g.x1 > g.x0 && g.y1 > g.y0) {
      GlyphQuad q;
      // Baked offsets run y down from the baseline; ours run y up.
      q.min = {x + g.xoff, baseline - (g.yoff + static_cast<float>(g.y1 - g.y0))};
      // With yoff -10 and 12 rows, the quad runs from 2 below the baseline to 10 above it.
      q.max = {x + g.xoff + static_cast<float>(g.x1 - g.x0), baseline - g.yoff};
      // Bitmap rows count from the top while v runs up: in a 128 atlas, rows 0 to 32 become v 0.75
      // to 1.
      q.uvMin = {static_cast<float>(g.x0) * inv, 1.0f - static_cast<float>(g.y1) * inv};
      q.uvMax = {static_cast<float>(g.x1) * inv, 1.0f - static_cast<float>(g.y0) * inv};
      q.line = line;
      quads.push_back(q);
    }
    x += g.xadvance;
  }
  // The last line has no newline to close it, so even empty text yields one width, 0.
  if (lineWidths) lineWidths->push_back(x);
  return quads;
}

}  // namespace engine
