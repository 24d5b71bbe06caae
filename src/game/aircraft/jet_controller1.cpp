/*
 * Weaves the jet inside a box in its parent's space, easing pitch and bank toward the pilot's
 * input and setting off random rolls on a timer. start records the angles and flame settings that
 * later frames build on. Each update reads and clamps the input, turns the jet, then moves it by
 * that same input. lateUpdate scales the flames from their recorded cruise, after the updates in
 * which afterburn() is called.
 */
#include "game/aircraft/jet_controller1.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "game/common/carrier_box.h"
#include "kit/tilt_calibrator.h"

namespace game {

using engine::lerpAngle;

void JetController1::start() {
  if (!Radr2) Radr2 = Radr;  // the second rudder step always has a target
  // Must follow the Radr2 fallback: animateSurfaces writes Radr2 last, so if its angles were not
  // captured, a shared rudder would lose its own x and z angles.
  captureAngles();
  registerTouches();
  schedule("callib", 0.5f, [this] { callib(); });
  callib();

  if (gameObject().compareTag("Player")) {
    rollInterval_ = static_cast<float>(engine().random().range(10, 15));
    // The first roll comes after 10 s whatever interval was drawn; the interval only spaces the
    // ones after it.
    scheduleRepeating("Rolling", 10.0f, rollInterval_, [this] { Rolling(); });
  }
  const engine::Ref<engine::ParticleSystem> flames[2] = {EngineThrust, EngineThrust2};
  for (int i = 0; i < 2; ++i)
    if (const engine::ParticleSystem* flame = flames[i].get())
      cruise_[i] = {flame->startSize, flame->startSpeed, flame->startColor};
  warnMissingParts("JetController1", {});
  if (LowerX > UpperX || LowerY > UpperY)
    engine::log::warn("JetController1 on '", gameObject().name(), "' has an empty box (x ", LowerX, "..", UpperX,
                      ", y ", LowerY, "..", UpperY, "): the jet is held at its edges");
}

void JetController1::callib() { kit::TiltCalibrator::of(engine()).calibrate(); }

void JetController1::Rolling() {
  const int side = engine().random().range(0, 2);
  if (F16) {
    F16->setBool("MultirolingN", side == 1);
    F16->setBool("Multiroling", side == 0);
  }
  // The roll's parameter is cleared after 3 s, well inside the shortest interval of 10 s, so the
  // next roll starts from both being off.
  schedule("ResetAnimator", 3.0f, [this] { ResetAnimator(); });
}

void JetController1::Moved2(int, glm::vec2 pos) {
  if (engine().input().button("Fire1")) accumulateDrag(pos);
}

void JetController1::update() {
  const float dt = time().deltaTime;

  // With a factor of 4, a tilt reading of 0.25 already gives full input on Android; the clamp cuts
  // off anything beyond.
  input = readInput(4.0f);
  clampInput();

  // Target attitude; the heading stays the carrier's.
  rot.x = lerpAngle(rot.x, input.y * 50.0f, dt);
  rot.z = lerpAngle(rot.z, input.x * -45.0f, dt * 2.0f);
  transform().setLocalEulerAngles(rot);
  animateSurfaces(dt);

  // The jet's own axes, each move kept on its own axis of the box.
  weaveInBox(transform(), {LowerX, UpperX, LowerY, UpperY}, glm::vec2(input), {input.x * dt * 75.0f, -input.y * dt * 25.0f});
}

void JetController1::lateUpdate() {
  // The afterburner's flame: wider, longer (its particles faster) and brighter than cruise.
  const float burn = easeAfterburner(time().deltaTime);
  const engine::Ref<engine::ParticleSystem> flames[2] = {EngineThrust, EngineThrust2};
  for (int i = 0; i < 2; ++i) {
    engine::ParticleSystem* flame = flames[i].get();
    if (!flame) continue;
    // Scaled from the recorded cruise because scaling the current value would compound every
    // frame. A cruise size of 2 grows to 2.8 at full burn and settles back to 2.
    flame->startSize = cruise_[i].size * (1.0f + 0.4f * burn);
    flame->startSpeed = cruise_[i].speed * (1.0f + 1.0f * burn);
    flame->startColor = afterburnerGlow(cruise_[i].color);
  }
}

}  // namespace game
