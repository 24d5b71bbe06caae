/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the track, which goes through setNormalizedValue and
 * setValue, so dragging and code share the same limits, visuals and callback.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

float Slider::sanitize(float v) const {
  // Sorting the ends lets a range run downwards, with minValue above maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) {
    log::warn("Slider '", gameObject().name(), "': value is not a number; using ", lo);
    v = lo;
  }
  v = clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would otherwise divide zero by zero.
  if (minValue == maxValue) return 0.0f;
  return clamp01((sanitize(value) - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * (std::isnan(t) ? 0.0f : clamp01(t)));
}

void Slider::setValue(float v) {
  const float before = value;
  value = sanitize(v);
  updateVisuals();
  // The callback comes last, so it sees the new value and anchors already in place, and it stays
  // silent when the limited value equals the old one.
  if (value != before && onValueChanged) onValueChanged(value);
}

void Slider::updateVisuals() {
  // Corrects a value that was assigned directly, without calling onValueChanged.
  value = sanitize(value);
  const float t = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
    if (reversed()) lo[axis] = 1.0f - t;
    else hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed() ? 1.0f - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::setFromPointer(const glm::vec2& screenPoint) {
  // The track is the area the handle (or else the fill) moves in.
  const RectTransform* area = nullptr;
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
    if (RectTransform* rt = part->get())
      if (GameObject* parent = rt->gameObject().parent())
        if ((area = parent->getComponent<RectTransform>())) break;
  // With no such parent, the slider's own frame serves as the track.
  const UiFrame f = area ? area->frame() : uiFrameOf(gameObject());
  glm::vec2 local;
  if (!frameToLocal(f, screenPoint, local)) return;
  const int axis = horizontal() ? 0 : 1;
  const float length = f.rect.size()[axis];
  if (length <= 0.0f) return;
  // On a track from -50 to 50, a local position of -25 gives 0.25.
  float t = clamp01((local[axis] - f.rect.min()[axis]) / length);
  if (reversed()) t = 1.0f - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
  if (interactable) setFromPointer(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
  if (interactable) setFromPointer(e.position);
}

}  // namespace engine
