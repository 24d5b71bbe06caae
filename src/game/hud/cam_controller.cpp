/*
 * Eases stored camera angles toward targets set by the steering input and writes them to the local
 * transform. The angles in rot carry over between frames, so start has to capture them before the
 * first update.
 */
#include "game/hud/cam_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/aircraft/jet_controller.h"
#include "game/common/steering.h"

namespace game {
namespace {

// Target angles at full input, each with the rate per second at which it is approached.
struct Sway {
  float pitch, pitchRate, yaw, yawRate, roll, rollRate;
};

// Sideways input drives both yaw and roll. With yaw 20 and rate 1.5, full input at dt 0.02 moves
// yaw from 0 to 0.6.
void applySway(engine::Transform& t, glm::vec3& rot, const glm::vec3& in, const Sway& s, float dt) {
  rot.x = engine::lerpAngle(rot.x, in.y * s.pitch, dt * s.pitchRate);
  rot.y = engine::lerpAngle(rot.y, in.x * s.yaw, dt * s.yawRate);
  rot.z = engine::lerpAngle(rot.z, in.x * s.roll, dt * s.rollRate);
  t.setLocalEulerAngles(rot);
}

}  // namespace

void CamController::start() {
  rot = transform().localEulerAngles();
  temp = transform().localPosition().z;
}

void CamController::update() {
  const float dt = time().deltaTime;
  input = steeringInput(engine());
  // Applied before the clamp, so an input of 0.625 already gives full pitch.
  if (engine().platform().isAndroid()) input.y *= 1.6f;
  input.x = engine::clamp(input.x, -1.0f, 1.0f);
  input.y = engine::clamp(input.y, -1.0f, 1.0f);
  applySway(transform(), rot, input, {12.0f, 5.0f, 20.0f, 1.5f, 50.0f, 1.5f}, dt);

  if (JetController::Landed) return;
  glm::vec3 p = transform().localPosition();
  if (std::fabs(input.x) >= 0.35f || std::fabs(input.y) >= 0.35f) {
    // The goal stays 2 behind the current z, which makes this a steady 6 units per second, not an
    // easing.
    if (p.z > -20.0f) p.z = engine::lerp(p.z, p.z - 2.0f, dt * 3.0f);  // back off, down to -20
  } else {
    p.z = engine::lerp(p.z, temp, dt * 3.0f);
  }
  transform().setLocalPosition(p);
}

void CamController1::start() { rot = transform().localEulerAngles(); }

void CamController1::update() {
  input = steeringInput(engine());
  applySway(transform(), rot, input, {42.0f, 1.75f, 70.0f, 1.5f, 50.0f, 1.5f}, time().deltaTime);
}

}  // namespace game
