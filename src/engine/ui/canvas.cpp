/*
 * Turns the screen size and the canvas settings into one scale, then into the root frame that
 * child elements are placed in. The member methods read the current size from the platform and
 * pass it to the static versions, which also accept a null canvas and then use scale 1.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"

namespace engine {

float screenScale(glm::vec2 reference, float match, int screenWidth, int screenHeight) {
  // The negated comparisons also catch a reference that is not a number; falling back to 1 keeps
  // the logarithms and the division in frameFor defined.
  if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // Blending in log space keeps a screen twice as wide and half as tall at scale 1.
  const float logW = std::log2(static_cast<float>(screenWidth) / reference.x);
  const float logH = std::log2(static_cast<float>(screenHeight) / reference.y);
  const float m = std::isfinite(match) ? clamp01(match) : 0.5f;
  // For example, 2560x720 against 1280x720 at match 0.5 gives logs 1 and 0, so the scale is 2^0.5,
  // about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scaleFactorFor(const Canvas* canvas, int screenWidth, int screenHeight) {
  if (!canvas) return 1.0f;
  if (canvas->scaleMode == CanvasScaleMode::ConstantPixelSize)
    return canvas->constantScale > 0.0f && std::isfinite(canvas->constantScale) ? canvas->constantScale : 1.0f;
  return screenScale(canvas->referenceResolution, canvas->match, screenWidth, screenHeight);
}

UiFrame Canvas::frameFor(const Canvas* canvas, int screenWidth, int screenHeight) {
  const float s = scaleFactorFor(canvas, screenWidth, screenHeight);
  const glm::vec2 size = glm::vec2(std::max(screenWidth, 0), std::max(screenHeight, 0)) / s;
  UiFrame f;
  f.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
  // Matrices are stored by column, so the last three values move the canvas origin to the screen
  // centre.
  f.toScreen = glm::mat3(s, 0, 0, 0, s, 0, static_cast<float>(screenWidth) * 0.5f,
                         static_cast<float>(screenHeight) * 0.5f, 1);
  return f;
}

float Canvas::scaleFactor() const {
  Platform& p = engine().platform();
  return scaleFactorFor(this, p.screenWidth(), p.screenHeight());
}

UiFrame Canvas::frame() const {
  Platform& p = engine().platform();
  return frameFor(this, p.screenWidth(), p.screenHeight());
}

}  // namespace engine
