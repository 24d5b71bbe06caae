/*
 * Derives the screen's scale factor and applies it to rectangles and whole skins. scaleSkin works
 * on a copy, so the base skin keeps its reference sizes, and ScaledSkin keeps the last copy so
 * that a screen can ask for it every frame.
 */
#include "engine/gui/gui_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/platform.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr glm::vec2 kReference{1280.0f, 720.0f};
constexpr float kMatchHeight = 1.0f;

RectOffset times(const RectOffset& o, float s) {
  return {o.left * s, o.right * s, o.top * s, o.bottom * s};
}

void scaleStyle(GuiStyle& style, float s) {
  // 0 stays 0, so the style still inherits the skin's font size, which scaleSkin scales itself.
  // Other sizes round to whole pixels and never fall below 1: 13 at 1.5 is 19.5, so 20.
  if (style.fontSize > 0) style.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.fontSize) * s)));
  style.padding = times(style.padding, s);
  style.margin = times(style.margin, s);
  style.fixedWidth *= s;
  style.fixedHeight *= s;
  style.contentOffset *= s;
}

}  // namespace

float guiScale(int screenWidth, int screenHeight) {
  return screenScale(kReference, kMatchHeight, screenWidth, screenHeight);
}

float guiScale(const Platform& platform) { return guiScale(platform.screenWidth(), platform.screenHeight()); }

Rect scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

std::shared_ptr<GuiSkin> scaleSkin(const GuiSkin& base, float s) {
  auto skin = std::make_shared<GuiSkin>(base);
  skin->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(skin->fontSize) * s)));
  // A built-in style added to GuiSkin must be listed here too, or it keeps its reference size.
  for (GuiStyle* style : {&skin->box, &skin->button, &skin->label, &skin->toggle, &skin->window, &skin->textField,
                                  &skin->horizontalSlider, &skin->horizontalSliderThumb, &skin->verticalSlider,
                                  &skin->verticalSliderThumb})
    scaleStyle(*style, s);
  for (GuiStyle& style : skin->customStyles) scaleStyle(style, s);
  return skin;
}

const std::shared_ptr<GuiSkin>& ScaledSkin::get(const std::shared_ptr<GuiSkin>& base, float s) {
  // Skins are compared by pointer, so editing the base in place does not remake the copy. Holding
  // base_ also keeps its address from being reused by another skin.
  if (base != base_ || s != scale_ || !scaled_) {
    base_ = base;
    scale_ = s;
    scaled_ = scaleSkin(base ? *base : GuiSkin::builtin(), s);
  }
  return scaled_;
}

}  // namespace engine
