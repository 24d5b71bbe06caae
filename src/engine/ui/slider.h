// A UI slider dragged by the mouse or a finger. Its fill and handle children
// (optional RectTransforms) follow the value through their anchors.
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  // Set directly or through setValue (which also notifies). Kept in range and
  // rounded (wholeNumbers) before each draw.
  float value = 0.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::function<void(float)> onValueChanged;

  // 0..1 across the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // Clamps, rounds and calls onValueChanged when the value changed.
  void setValue(float v);

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;

  // Moves the fill and handle anchors to the current value.
  void updateVisuals();

 protected:
  void onEnable() override { updateVisuals(); }
  void lateUpdate() override { updateVisuals(); }

 private:
  float sanitize(float v) const;
  void setFromPointer(const glm::vec2& screenPoint);
  bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
};

}  // namespace engine
