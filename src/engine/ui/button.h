// A clickable UI element. Clicks call onClick while the button is enabled, on
// an active object and interactable; its graphic is tinted on hover and press.
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Button : public Component, public PointerHandler {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  // The graphic tinted by the button's state; the graphic on the same object when empty.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  void onPointerEnter(const PointerEvent&) override;
  void onPointerExit(const PointerEvent&) override;
  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onPointerClick(const PointerEvent&) override;

 protected:
  void onEnable() override { applyTint(); }
  void onDisable() override;
  void lateUpdate() override { applyTint(); }

 private:
  Graphic* graphic() const;
  void applyTint();

  int hoverCount_ = 0;
  bool hovered_ = false;
  int pressed_ = 0;  // pointers holding the button down
};

}  // namespace engine
