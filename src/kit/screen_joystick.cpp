/*
 * Turns one pointer's drag into a stick deflection and moves a knob to match. A press claims
 * pointer_, and follow stores the clamped offset in offset_, which deflection scales to the unit
 * circle and placeKnob shows. Release only clears pointer_; update then eases offset_ back, so
 * deflection fades with the knob instead of dropping at once.
 */
#include "kit/screen_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace kit {

using engine::PointerEvent;
using engine::RectTransform;

void ScreenJoystick::start() {
  if (!knob)
    for (engine::Transform* child : transform().children())
      if (auto* rt = child->gameObject().getComponent<RectTransform>()) {
        knob = rt;
        break;
      }
  if (!gameObject().getComponent<RectTransform>())
    engine::log::warn("ScreenJoystick on '", gameObject().name(), "' has no RectTransform; it cannot be dragged");
}

float ScreenJoystick::travel() const {
  if (radius > 0.0f && std::isfinite(radius)) return radius;
  const auto* base = gameObject().getComponent<RectTransform>();
  if (!base) return 0.0f;
  const engine::Rect r = base->rect();
  return std::max(0.0f, std::min(r.width, r.height) * 0.5f);
}

glm::vec2 ScreenJoystick::deflection() const {
  const float t = travel();
  if (t <= 0.0f) return {0.0f, 0.0f};
  glm::vec2 d = offset_ / t;
  const float len = glm::length(d);
  if (len > 1.0f) d /= len;
  // len is the length before clamping, and there is no rescaling past the dead zone. With travel
  // 100, an offset of (30, 40) has length 0.5 and reads (0.3, 0.4), or zero if deadZone is 0.6.
  if (len < deadZone) return {0.0f, 0.0f};
  return glm::clamp(d, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void ScreenJoystick::follow(const glm::vec2& screenPoint) {
  const auto* base = gameObject().getComponent<RectTransform>();
  glm::vec2 local;
  if (!base || !base->screenPointToLocal(screenPoint, local)) return;
  const engine::Rect r = base->rect();
  // Measured from the base's centre, not from where the press began, so the knob jumps to the
  // pointer on touch.
  glm::vec2 off = local - r.center();
  const float t = travel();
  const float len = glm::length(off);
  if (len > t) off = t > 0.0f ? off * (t / len) : glm::vec2(0.0f);
  offset_ = off;
  placeKnob();
}

void ScreenJoystick::placeKnob() {
  if (RectTransform* k = knob.get()) k->setAnchoredPosition(offset_);
}

void ScreenJoystick::onPointerDown(const PointerEvent& e) {
  if (pointer_ != kNone) return;  // already held by another finger
  pointer_ = e.pointerId;
  follow(e.position);
}

void ScreenJoystick::onPointerDrag(const PointerEvent& e) {
  if (e.pointerId == pointer_) follow(e.position);
}

void ScreenJoystick::onPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointer_) pointer_ = kNone;
}

void ScreenJoystick::update() {
  if (isHeld() || offset_ == glm::vec2(0.0f)) return;
  // Springs back on real time, so it settles while the game is paused too.
  const float dt = time().realDeltaTime;
  if (springTime <= 0.0f) {
    offset_ = glm::vec2(0.0f);
  } else {
    offset_ *= std::exp(-dt / (springTime / 4.0f));  // ~98% back after springTime
    // Exponential decay never quite reaches zero; snapping the tail lets the early return above
    // take over.
    if (glm::length(offset_) < 0.01f) offset_ = glm::vec2(0.0f);
  }
  placeKnob();
}

void ScreenJoystick::onDisable() {
  // Dropping the pointer makes further drags of a held finger do nothing until a new press.
  pointer_ = kNone;
  offset_ = glm::vec2(0.0f);
  placeKnob();
}

}  // namespace kit
