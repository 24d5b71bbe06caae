// An on-screen stick: a round base (the UI element carrying this component)
// with a knob child. The first pointer that goes down on it (a finger or the
// mouse) drags the knob within the radius; other fingers keep doing their own
// jobs elsewhere. Released, the knob springs back to the centre.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace kit {

class ScreenJoystick : public engine::Component, public engine::PointerHandler {
 public:
  // The knob; when empty, the first child with a RectTransform.
  engine::Ref<engine::RectTransform> knob;
  // How far the knob travels, canvas units; 0 means half the base's smaller side.
  float radius = 0.0f;
  // Deflections shorter than this (0..1) read as 0.
  float deadZone = 0.0f;
  // Seconds of real time the knob takes to settle after release (0 snaps back).
  float springTime = 0.06f;

  // -1..1 per axis (x right, y up); the vector never leaves the unit circle.
  glm::vec2 deflection() const;
  bool isHeld() const { return pointer_ != kNone; }
  int heldBy() const { return pointer_; }

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  static constexpr int kNone = -1000;
  float travel() const;
  void follow(const glm::vec2& screenPoint);
  void placeKnob();

  int pointer_ = kNone;
  glm::vec2 offset_{0.0f};  // knob offset from the centre, canvas units
};

}  // namespace kit
