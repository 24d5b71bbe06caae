/*
 * Lays text out as glyph quads and puts them in the render queue. quads() is the cache behind both
 * the bounds and collect(): it rebuilds quads_ and localBounds_ together when an input of the
 * layout changes. Colour, shading and the transform are read afresh by collect(), so changing them
 * costs no new layout.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/render/render_queue.h"

namespace engine {

const std::vector<TextMesh::Quad>& TextMesh::quads() const {
  if (laidText_ == text && laidSize_ == characterSize && laidAnchor_ == static_cast<int>(anchor) &&
      laidAlignment_ == static_cast<int>(alignment) && laidFontSize_ == fontSize && laidBold_ == (bold ? 1 : 0))
    return quads_;
  // The key is stored before the work, so a failed font load is remembered too and not retried
  // until an input changes.
  laidText_ = text;
  laidSize_ = characterSize;
  laidAnchor_ = static_cast<int>(anchor);
  laidAlignment_ = static_cast<int>(alignment);
  laidFontSize_ = fontSize;
  laidBold_ = bold ? 1 : 0;
  quads_.clear();
  localBounds_ = {};

  if (text.empty()) return quads_;
  font_ = FontAtlas::get(defaultFontPath(bold), fontSize);
  if (!font_) return quads_;
  std::vector<float> widths;
  const std::vector<GlyphQuad> glyphs = font_->layout(text, &widths);
  // Layout is in font pixels and scaling comes last: a line height of 64 and a characterSize of 2
  // give 1/32 unit per pixel.
  const float scale = characterSize / font_->lineHeight();
  const float blockWidth = *std::max_element(widths.begin(), widths.end());
  const float top = font_->ascent();
  // y is 0 at the first baseline. One line of height 64 with ascent 50 has top 50 and bottom -14;
  // a middle anchor then shifts it by -18, so it spans -32 to 32.
  const float bottom = -font_->lineHeight() * static_cast<float>(widths.size()) + font_->ascent();
  // The enum runs row by row, three columns each: LowerCenter is 7, so column 1, row 2.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float dx = column == 0 ? 0.0f : column == 1 ? -blockWidth * 0.5f : -blockWidth;
  const float dy = row == 0 ? -top : row == 1 ? -(top + bottom) * 0.5f : -bottom;
  for (const GlyphQuad& g : glyphs) {
    const float w = widths[static_cast<std::size_t>(g.line)];
    const float align = alignment == TextAlignment::Left ? 0.0f
                        : alignment == TextAlignment::Center ? (blockWidth - w) * 0.5f
                                                              : blockWidth - w;
    const glm::vec2 off(dx + align, dy);
    quads_.push_back({(g.min + off) * scale, (g.max + off) * scale, g.uvMin, g.uvMax});
  }
  localBounds_.encapsulate(glm::vec3(glm::vec2(dx, dy + bottom) * scale, 0.0f));
  localBounds_.encapsulate(glm::vec3(glm::vec2(dx + blockWidth, dy + top) * scale, 0.0f));
  return quads_;
}

Bounds TextMesh::localBounds() const {
  quads();
  return localBounds_;
}

Bounds TextMesh::bounds() const { return localBounds().transformed(transform().localToWorld()); }

void TextMesh::collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  const std::vector<Quad>& qs = quads();
  if (qs.empty()) return;
  material_.color = glm::vec4(1.0f);
  // Quads exist only when the font loaded, so font_ is set here.
  material_.texture = font_->texture();
  material_.shading = shading;
  material_.vertexColors = true;
  material_.doubleSided = true;
  const glm::mat4 m = transform().localToWorld();
  const glm::vec3 n = glm::normalize(glm::vec3(m * glm::vec4(0, 0, -1, 0)));
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  // Taken before the quads are added: it marks where this text's indices begin.
  const std::uint32_t first = queue.indexCount();
  for (const Quad& q : qs) {
    queue.quad({at(q.min.x, q.min.y), n, color, q.uvMin}, {at(q.max.x, q.min.y), n, color, {q.uvMax.x, q.uvMin.y}},
               {at(q.max.x, q.max.y), n, color, q.uvMax}, {at(q.min.x, q.max.y), n, color, {q.uvMin.x, q.uvMax.y}});
  }
  queue.addGeometry(material_, first, glm::length(box.center() - view.position));
}

}  // namespace engine
