// An on-screen dial of the mission HUD: a radially filled image the player
// drags round its centre, with a knob that turns with it and a number under
// it. The dial spans 59.4 degrees from its left, counter-clockwise through
// down (a fill of 0 to 0.165 of a turn), and publishes its position as one
// value for the whole process, 0 to 1. It follows the pointer that pressed it
// only while that pointer is over it; other fingers on it change nothing.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RadialSlider : public engine::Component, public engine::PointerHandler {
 public:
  static constexpr float kArc = 0.165f;  // the draggable arc, a fraction of a full turn

  // The published position, 0..1 (angle / kArc); it outlives the scene.
  static inline float RadialSliderValue = 0.0f;

  bool isPointerDown = false;
  float angle = 0.0f;  // 0..kArc, also the image's fill amount
  engine::Ref<engine::Image> Knob;  // may be empty

  // What a pointer at this point of the dial's local rectangle (pivot at the
  // origin, y up) sets the dial to: the fraction of a turn from the left,
  // counter-clockwise, with the upper-left sector reading as the start.
  static float angleAt(glm::vec2 local);
  // The whole degrees shown on the label and turning the knob, 0..59.
  int degrees() const;

  void onPointerEnter(const engine::PointerEvent& e) override;
  void onPointerExit(const engine::PointerEvent& e) override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 protected:
  void start() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  static constexpr int kNoPointer = -1000;
  engine::Routine TrackPointer();
  engine::Image* fillImage() const;
  engine::Text* findLabel() const;  // the first text among the children

  bool pressingPointerOver() const;

  std::vector<int> over_;         // the pointers over the dial
  int pointer_ = kNoPointer;     // the pointer that pressed the dial
  glm::vec2 pointerAt_{0.0f};    // its latest screen position
};

}  // namespace game
