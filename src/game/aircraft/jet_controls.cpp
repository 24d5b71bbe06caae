/*
 * Turns pilot input into eased surface angles, roll parameters and an afterburner level for the
 * flight models built on it. A model calls captureAngles and registerTouches at start, then each
 * frame readInput, clampInput and animateSurfaces, and easeAfterburner once after the updates. The
 * working angles live in members and are written to the parts, never read back after the capture.
 * Touches build up Mag through accumulateDrag, and their end clears it and schedules the roll's
 * reset.
 */
#include "game/aircraft/jet_controls.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "game/common/steering.h"
#include "kit/screen_joystick.h"

namespace game {

using engine::lerpAngle;

// Run this before the first animateSurfaces: only one axis of each surface is driven, and the
// other two are written back as captured here. stablizers1 has no angles of its own because it is
// given those of stablizers.
void JetControls::captureAngles() {
  rot = transform().localEulerAngles();
  if (stablizers) srot = stablizers->transform().localEulerAngles();
  if (LeftAlliron) LArot = LeftAlliron->transform().localEulerAngles();
  if (RightAlliron) RArot = RightAlliron->transform().localEulerAngles();
  if (Radr) RadrRot = Radr->transform().localEulerAngles();
  if (Radr2) RadrRot2 = Radr2->transform().localEulerAngles();
}

void JetControls::registerTouches() {
  touches_.registerMethods<JetControls>(*this, &JetControls::Begin2, &JetControls::Ended2, &JetControls::Cancelled2,
                                        &JetControls::Moved2, &JetControls::Stationary2);
}

// Call it once per frame: it consumes the flag set by afterburn(), so a second call would already
// ease toward out. At 60 frames per second a lit burner closes a fifth of the remaining gap each
// frame (0, 0.2, 0.36), a dying one about a twelfth.
float JetControls::easeAfterburner(float dt) {
  // It lights in a few frames and dies down over half a second.
  afterburner_ = engine::lerp(afterburner_, afterburning_ ? 1.0f : 0.0f, dt * (afterburning_ ? 12.0f : 5.0f));
  afterburning_ = false;
  return afterburner_;
}

// At full burn the colour channels reach 1.6 times their value, so 0.5 becomes 0.8; alpha is kept,
// leaving the transparency as set up.
glm::vec4 JetControls::afterburnerGlow(const glm::vec4& color) const {
  return {glm::vec3(color) * (1.0f + 0.6f * afterburner_), color.a};
}

// The handlers are bound to this component, so they must not outlive it.
void JetControls::onDestroy() { touches_.removeAll(engine()); }

glm::vec3 JetControls::readInput(float tiltFactor) const {
  glm::vec3 in = steeringInput(engine());
  // Scaled before the stick is added, so the factor acts on the tilt alone: tilt 0.5 with factor
  // 1.3 and stick 0.5 give 1.15, which clampInput later cuts to 1.
  if (engine().platform().isAndroid()) in *= tiltFactor;
  if (joystick)
    if (auto* stick = joystick->getComponent<kit::ScreenJoystick>()) {
      const glm::vec2 d = stick->deflection();
      in.x += d.x;
      in.y += d.y;
    }
  return in;
}

// Kept apart from readInput so that a model can still adjust the raw sum first, as JetController
// does to strengthen a dive.
void JetControls::clampInput() {
  input.x = engine::clamp(input.x, -1.0f, 1.0f);
  input.y = engine::clamp(input.y, -1.0f, 1.0f);
}

void JetControls::animateSurfaces(float dt) {
  // Full input asks for -40 degrees, and a frame of 0.02 s covers 3% of the way, so the first step
  // from neutral is -1.2 degrees.
  srot.x = lerpAngle(srot.x, input.y * -40.0f, dt * 1.5f);
  if (stablizers) stablizers->transform().setLocalEulerAngles(srot);
  if (stablizers1) stablizers1->transform().setLocalEulerAngles(srot);

  const float s = dt * 1.5f;
  const float x = input.x;  // 0 returns every surface to neutral
  LArot.x = lerpAngle(LArot.x, x * 45.0f, s);
  // The ailerons deflect in opposite directions, while both rudder steps below turn the same way.
  RArot.x = lerpAngle(RArot.x, x * -45.0f, s);
  RadrRot.y = lerpAngle(RadrRot.y, x * -40.0f, s);
  RadrRot2.y = lerpAngle(RadrRot2.y, x * -40.0f, s);
  if (LeftAlliron) LeftAlliron->transform().setLocalEulerAngles(LArot);
  if (RightAlliron) RightAlliron->transform().setLocalEulerAngles(RArot);
  if (Radr) Radr->transform().setLocalEulerAngles(RadrRot);
  if (Radr2) Radr2->transform().setLocalEulerAngles(RadrRot2);
}

void JetControls::setRoll(bool right, bool left) {
  if (!F16) return;
  // Right is tested first, so it wins if both are asked for; neither clears both parameters.
  if (right) {
    F16->setBool("MultirolingN", false);
    F16->setBool("Multiroling", true);
  } else if (left) {
    F16->setBool("Multiroling", false);
    F16->setBool("MultirolingN", true);
  } else {
    F16->setBool("Multiroling", false);
    F16->setBool("MultirolingN", false);
  }
}

// Carrying the last touch's end over would add the jump between the two
// touches to the drag and roll the wrong way.
void JetControls::Begin2(int, glm::vec2 pos) {
  Mag = {0.0f, 0.0f};
  Previous = pos;
}

void JetControls::accumulateDrag(glm::vec2 pos) {
  Current = pos;
  // Mag sums the moves, so it is the net displacement: 30 pixels right and 30 back cancel to 0.
  Mag += Current - Previous;
  Previous = Current;
}

void JetControls::warnMissingParts(const char* model, std::initializer_list<std::pair<const char*, bool>> own,
                                   const char* consequence) const {
  const std::pair<const char*, bool> shared[] = {
      {"F16", bool(F16)},
      {"stablizers", bool(stablizers)},
      {"LeftAlliron", bool(LeftAlliron)},
      {"RightAlliron", bool(RightAlliron)},
      {"Radr", bool(Radr)},
  };
  std::string missing;
  const auto note = [&missing](const std::pair<const char*, bool>& part) {
    // Builds one comma-separated list, so several unset parts share a single log line, such as
    // "F16, Radr".
    if (!part.second) missing += (missing.empty() ? "" : ", ") + std::string(part.first);
  };
  for (const auto& part : shared) note(part);
  for (const auto& part : own) note(part);
  if (missing.empty()) return;
  engine::log::warn(model, " on '", gameObject().name(), "' is missing ", missing, ": what they drive is skipped",
                    consequence);
}

void JetControls::scheduleReset() {
  schedule("ResetAnimator", 1.5f, [this] { ResetAnimator(); });
  // The drag is cleared at once, not with the delayed reset, so a new swipe counts from zero.
  // Previous stays, letting a finger that only rested carry on from its last position.
  Mag = {0.0f, 0.0f};
}

void JetControls::Ended2(int, glm::vec2) { scheduleReset(); }
void JetControls::Cancelled2(int, glm::vec2) { scheduleReset(); }
void JetControls::Stationary2(int, glm::vec2) { scheduleReset(); }

// Clears both parameters whoever set them, so it also ends a roll started by
// JetController1::Rolling.
void JetControls::ResetAnimator() { setRoll(false, false); }

}  // namespace game
