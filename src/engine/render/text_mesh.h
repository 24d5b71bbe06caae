// Text drawn in the object's xy plane (x right, y up), readable from a camera
// looking along the object's +z, from a glyph atlas of the default font.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

class FontAtlas;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 1.0f;  // height of one line in the object's units
  glm::vec4 color{1.0f};
  TextAnchor anchor = TextAnchor::MiddleCenter;   // which point of the block sits at the origin
  TextAlignment alignment = TextAlignment::Left;  // of lines within the block
  bool bold = false;
  int fontSize = 64;  // atlas resolution in pixels per line
  Shading shading = Shading::Transparent;

  // The laid-out block in the object's space (empty without text or a font).
  Bounds localBounds() const;
  Bounds bounds() const override;
  using Renderer::collect;
  void collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const override;

 private:
  struct Quad {
    glm::vec2 min, max, uvMin, uvMax;
  };
  // Glyph rectangles in the object's space; refreshed when what they depend on changes.
  const std::vector<Quad>& quads() const;

  mutable std::shared_ptr<FontAtlas> font_;
  mutable std::vector<Quad> quads_;
  mutable std::string laidText_;
  mutable float laidSize_ = -1.0f;
  mutable int laidAnchor_ = -1, laidAlignment_ = -1, laidFontSize_ = -1, laidBold_ = -1;
  mutable Bounds localBounds_;
  mutable Material material_;
};

}  // namespace engine
