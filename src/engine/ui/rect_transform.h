// Placement of a UI element inside its parent's rectangle. The anchors are
// fractions of the parent rectangle; the object's Transform localPosition.xy is
// the anchored position (canvas units from the anchor point to the pivot),
// localScale scales and the local z rotation turns the element about its pivot.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // Convenience: anchored position is the transform's local x, y.
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(const glm::vec2& p);
  // Stretches over the whole parent (anchors 0..1, no size delta).
  void stretchToParent();

  // This element's rectangle in its own units (pivot at the origin, y up).
  Rect rect() const { return frame().rect; }
  // The screen-space bounding box, pixels, origin bottom left.
  Rect screenRect() const;
  // A screen point (pixels, bottom left) in local units; false when the element
  // has collapsed to nothing (zero scale).
  bool screenPointToLocal(const glm::vec2& screenPoint, glm::vec2& local) const;

  // The full frame, computed through the parents up to the root canvas. An
  // element outside any canvas is placed on the screen at scale 1.
  UiFrame frame() const;
  // This element's frame given its parent's.
  UiFrame childFrame(const UiFrame& parent) const;
};

// The frame of any UI object: its RectTransform's, or for an object without
// one, its parent's (the object simply groups its children).
UiFrame uiFrameOf(const GameObject& object);
// The canvas a UI object belongs to (the nearest Canvas at or above it), or null.
Canvas* canvasOf(const GameObject& object);

Rect frameScreenBounds(const UiFrame& f);
bool frameContains(const UiFrame& f, const glm::vec2& screenPoint);
bool frameToLocal(const UiFrame& f, const glm::vec2& screenPoint, glm::vec2& local);

}  // namespace engine
