// Binds pointer events of a UI element to functions set in the scene, e.g. a
// fire button that shoots while held (down starts, up stops).
#pragma once
#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

namespace engine {

class EventTrigger : public Component, public PointerHandler {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  Handler onEnter, onExit, onDown, onUp, onClick, onDrag;

  void onPointerEnter(const PointerEvent& e) override { if (onEnter) onEnter(e); }
  void onPointerExit(const PointerEvent& e) override { if (onExit) onExit(e); }
  void onPointerDown(const PointerEvent& e) override { if (onDown) onDown(e); }
  void onPointerUp(const PointerEvent& e) override { if (onUp) onUp(e); }
  void onPointerClick(const PointerEvent& e) override { if (onClick) onClick(e); }
  void onPointerDrag(const PointerEvent& e) override { if (onDrag) onDrag(e); }
};

}  // namespace engine
