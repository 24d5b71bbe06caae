// A UI image: a sprite (or plain colour) tinted by color, drawn stretched,
// nine-sliced, or partly filled (a horizontal, vertical or radial wipe).
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
namespace fill_origin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace fill_origin

class Image : public Graphic {
 public:
  TexturePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  // Radial fills turn clockwise on screen when set, else counter-clockwise.
  bool fillClockwise = true;
  // Sliced: the sprite's border in texture pixels (left, bottom, right, top),
  // kept unstretched; slicePixelsPerUnit texture pixels make one canvas unit.
  glm::vec4 sliceBorder{0.0f};
  float slicePixelsPerUnit = 1.0f;

  void populate(const UiFrame& frame, std::vector<UiDrawCommand>& out) const override;
};

// The filled part of the unit square (0..1, y up) as triangle fans, each
// star-shaped around its first vertex. Out-of-range origins are clamped and
// the amount is clamped to 0..1 (not a number counts as 0).
std::vector<std::vector<glm::vec2>> fillShape(FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine
