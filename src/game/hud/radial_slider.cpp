#include "game/hud/radial_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace game {

float RadialSlider::angleAt(glm::vec2 local) {
  constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;
  float a = 1.0f - (std::atan2(-local.y, local.x) * kDegreesPerRadian + 180.0f) / 360.0f;
  // Past the top and round to the left reads as the dial's start, not its end.
  if (a > 0.8f) a = 0.0f;
  return std::clamp(a, 0.0f, kArc);
}

// Held to the arc, so an angle set from outside never turns into a wild number.
int RadialSlider::degrees() const {
  return std::isfinite(angle) ? static_cast<int>(std::clamp(angle, 0.0f, kArc) * 360.0f) : 0;
}

engine::Image* RadialSlider::fillImage() const { return gameObject().getComponent<engine::Image>(); }

engine::Text* RadialSlider::findLabel() const {
  for (engine::Transform* child : transform().children())
    if (auto* text = child->gameObject().getComponentInChildren<engine::Text>(true)) return text;
  return nullptr;
}

void RadialSlider::start() {
  if (!std::isfinite(angle) || angle < 0.0f || angle > kArc) {
    engine::log::warn("RadialSlider on '", gameObject().name(), "': angle ", angle, " is outside 0..", kArc,
                      "; the dial starts at 0");
    angle = 0.0f;
  }
  if (scene().name() == "Scene4d") {
    RadialSliderValue = 1.0f;
    angle = kArc;
    if (engine::Image* image = fillImage()) image->fillAmount = kArc;
  } else {
    RadialSliderValue = 0.0f;
  }
  // The number matches where the dial starts, before anyone touches it.
  if (engine::Text* label = findLabel()) label->text = std::to_string(degrees());
}

// Tracking runs while any pointer is over the dial: from the first one
// coming over it to the last one leaving.
void RadialSlider::onPointerEnter(const engine::PointerEvent& e) {
  if (std::find(over_.begin(), over_.end(), e.pointerId) != over_.end()) return;
  over_.push_back(e.pointerId);
  if (over_.size() == 1) startRoutine("TrackPointer", TrackPointer());
}

void RadialSlider::onPointerExit(const engine::PointerEvent& e) {
  const auto it = std::find(over_.begin(), over_.end(), e.pointerId);
  if (it == over_.end()) return;
  over_.erase(it);
  if (over_.empty()) stopRoutine("TrackPointer");
}

bool RadialSlider::pressingPointerOver() const {
  return isPointerDown && std::find(over_.begin(), over_.end(), pointer_) != over_.end();
}

void RadialSlider::onPointerDown(const engine::PointerEvent& e) {
  if (isPointerDown) return;  // held by another finger already
  isPointerDown = true;
  pointer_ = e.pointerId;
  pointerAt_ = e.position;
}

void RadialSlider::onPointerDrag(const engine::PointerEvent& e) {
  if (e.pointerId == pointer_) pointerAt_ = e.position;
}

void RadialSlider::onPointerUp(const engine::PointerEvent& e) {
  if (e.pointerId != pointer_) return;
  isPointerDown = false;
  pointer_ = kNoPointer;
}

void RadialSlider::onDisable() {
  isPointerDown = false;
  pointer_ = kNoPointer;
  over_.clear();
  stopRoutine("TrackPointer");  // the next pointer over it starts a fresh one
}

engine::Routine RadialSlider::TrackPointer() {
  const bool hasCanvas = engine::canvasOf(gameObject()) != nullptr;
  const bool hasUi = engine().subsystem<engine::UiSystem>() != nullptr;
  if (!hasCanvas || !hasUi) {
    engine::log::warn("Could not find GraphicRaycaster and/or StandaloneInputModule");
    co_return;
  }
  // Held by handle: the label may go while the routine runs.
  const engine::Ref<engine::Text> label(findLabel());

  for (;;) {
    const auto* rect = gameObject().getComponent<engine::RectTransform>();
    glm::vec2 local;
    if (pressingPointerOver() && rect && rect->screenPointToLocal(pointerAt_, local)) {
      angle = angleAt(local);
      if (engine::Image* image = fillImage()) image->fillAmount = angle;
      RadialSliderValue = angle / kArc;
      engine::log::debug(RadialSliderValue);
      if (engine::Text* text = label.get()) text->text = std::to_string(degrees());
    }
    co_await engine::nextFrame();
  }
}

void RadialSlider::lateUpdate() {
  engine::Image* knob = Knob.get();
  if (!knob) return;
  engine::Transform& t = knob->transform();
  glm::vec3 euler = t.localEulerAngles();
  euler.z = static_cast<float>(degrees()) - 28.75f;
  t.setLocalEulerAngles(euler);
}

}  // namespace game
