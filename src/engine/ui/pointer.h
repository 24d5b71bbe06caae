// Pointer events of the retained UI. Every finger is its own pointer (its
// finger id); the mouse is pointer -1. Positions are screen pixels from the
// bottom left.
#pragma once
#include <glm/glm.hpp>

namespace engine {

inline constexpr int kMousePointerId = -1;

struct PointerEvent {
  int pointerId = kMousePointerId;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since the last event of this pointer
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
};

// Mixed into a Component to receive pointer events. Down, up, click and drag go
// to the nearest object (the hit element or an ancestor) with an enabled
// handler; up, click and drag stay with the object that received the down.
// Enter and exit go to every handler on the hovered element and its ancestors.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
};

}  // namespace engine
