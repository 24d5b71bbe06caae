/*
 * Turns pointer events into a tint and a click callback. Hovers and presses are counted, so one
 * pointer leaving doesn't end what another still holds; the tint ranks disabled over pressed over
 * hovered.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Button::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (!interactable) g->stateTint = disabledColor;
  else if (pressed_ > 0) g->stateTint = pressedColor;
  else if (hovered_) g->stateTint = highlightedColor;
  else g->stateTint = normalColor;
}

void Button::onDisable() {
  // Counting starts over, so an exit or up that arrives later finds 0 and the guards there keep it
  // from going negative.
  hoverCount_ = 0;
  hovered_ = false;
  pressed_ = 0;
  if (Graphic* g = graphic()) g->stateTint = glm::vec4(1.0f);
}

void Button::onPointerEnter(const PointerEvent&) {
  hovered_ = ++hoverCount_ > 0;
  applyTint();
}

void Button::onPointerExit(const PointerEvent&) {
  if (hoverCount_ > 0) --hoverCount_;
  hovered_ = hoverCount_ > 0;
  applyTint();
}

void Button::onPointerDown(const PointerEvent&) {
  if (!interactable) return;
  ++pressed_;
  applyTint();
}

void Button::onPointerUp(const PointerEvent&) {
  // Counted down even when not interactable, or a press begun earlier would stick.
  if (pressed_ > 0) --pressed_;
  applyTint();
}

void Button::onPointerClick(const PointerEvent&) {
  if (!interactable || !isActiveAndEnabled() || !onClick) return;
  onClick();
}

}  // namespace engine
