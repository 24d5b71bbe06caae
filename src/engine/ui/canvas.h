// The root of a screen-space UI: everything below its object with a
// RectTransform is laid out in canvas units and drawn over the 3D view.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

// How canvas units map to screen pixels.
enum class CanvasScaleMode {
  ScaleWithScreenSize,  // the reference resolution fills the screen (blended by match)
  ConstantPixelSize,    // one unit is constantScale pixels
};

// A 2D affine frame: local coordinates (y up) to screen pixels (origin bottom left).
struct UiFrame {
  glm::mat3 toScreen{1.0f};
  Rect rect;  // the element's rectangle in its own local units, pivot at the origin
};

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  // 0 follows the screen width, 1 the height, between blends them logarithmically.
  float match = 0.5f;
  float constantScale = 1.0f;
  // Canvases draw in ascending order (later over earlier); ties keep creation order.
  int sortOrder = 0;

  // Screen pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  // The whole screen in canvas units, with the origin at the screen centre.
  UiFrame frame() const;
  // The same for a given screen size (used where no component is at hand).
  static UiFrame frameFor(const Canvas* canvas, int screenWidth, int screenHeight);
  static float scaleFactorFor(const Canvas* canvas, int screenWidth, int screenHeight);
};

// Screen pixels per unit of a layout made for `reference`, blended between the
// width's and the height's ratio by `match` (0 width, 1 height), as a canvas scales.
float screenScale(glm::vec2 reference, float match, int screenWidth, int screenHeight);

}  // namespace engine
