#include "game/aircraft/jet_controller.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "kit/tilt_calibrator.h"

namespace game {
namespace {

using engine::lerp;
using engine::lerpAngle;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// How far past full throttle the lit afterburner takes the exhaust.
constexpr float kAfterburnerThrottle = 0.6f;

}  // namespace

float JetController::throttle() const {
  if (!Throtle) return 0.0f;
  return Throtle->normalizedValue();
}

float JetController::height() const { return transform().position().y; }

void JetController::start() {
  Landed = !AirStart;
  schedule("calliberate", 1.0f, [this] { calliberate(); });

  captureAngles();
  registerTouches();

  LandngGearup = !(LandGear && LandGear->activeSelf());
  if (EngineThrust) thrustColors_[0] = EngineThrust->startColor;
  if (EngineThrust2) thrustColors_[1] = EngineThrust2->startColor;
  warnMissingParts("JetController",
                   {{"Throtle", bool(Throtle)},
                    {"Brks", bool(Brks)},
                    {"EngineThrust", bool(EngineThrust)},
                    {"Ftire", bool(Ftire)},
                    {"Rtire", bool(Rtire)},
                    {"Ltire", bool(Ltire)},
                    {"LandGear", bool(LandGear)},
                    {"LandGearButton", bool(LandGearButton)},
                    {"LandingGearSound", bool(LandingGearSound)},
                    {"FireButton", bool(FireButton)}},
                   Throtle ? "" : " and it flies at zero throttle");
}

void JetController::calliberate() { kit::TiltCalibrator::of(engine()).calibrate(); }

void JetController::update() {
  const float dt = time().deltaTime;
  const bool android = engine().platform().isAndroid();

  // Ceiling: never above UpperY.
  if (height() >= UpperY) {
    glm::vec3 p = transform().position();
    p.y = UpperY - 0.1f;
    transform().setPosition(p);
  }

  // Input: tilt (Android) or the axes, plus the on-screen stick, clamped.
  input = readInput(1.3f);
  if (android && input.y < 0.0f && height() > 25.0f) input.y *= 1.6f;  // dive help
  clampInput();

  // Target attitude: holding the stick holds the angle, releasing levels out.
  if (!Landed) {
    const float k = sp < 600.0f ? 25.0f : 50.0f;
    rot.x = lerpAngle(rot.x, input.y * k, dt * 0.7f);
    rot.z = lerpAngle(rot.z, input.x * -45.0f, dt * 0.75f);
  }

  // Heading.
  if (input.x != 0.0f) {
    const float a = Landed ? 30.0f : 40.0f;
    const float b = Landed ? 0.5f : 2.0f;
    rot.y = lerpAngle(rot.y, rot.y + input.x * a, dt * b);
  }

  // Speed and ground state.
  if (Landed) {
    rot.x = lerpAngle(rot.x, 0.0f, dt);
    rot.z = lerpAngle(rot.z, 0.0f, dt);
    setActive(Brks, true);
    sp = lerp(sp, 0.0f, dt * 0.0005f);  // rolling friction
    if (Brake) {
      sp = lerp(sp, 0.0f, dt * 0.4f);
    } else if (throttle() > 0.05f) {
      sp = lerp(sp, speedmax * throttle(), dt * 0.05f);
      if (sp > 400.0f) {  // take-off
        Landed = false;
        setActive(Brks, false);
      }
    }
    setActive(FireButton, false);
  } else {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (throttle() > 0.4f) {
      sp = lerp(sp, speedmax * throttle(), dt * 0.05f);
      if (body) body->drag = lerp(body->drag, 50.0f, dt);
    } else {
      // The added term keeps some airspeed even at idle.
      sp = lerp(sp, speedmax * throttle() + lerp(200.0f, 0.0f, dt * 7.0f), dt * 0.05f);
      if (body) body->drag = lerp(body->drag, 2.0f, dt);
    }
    setActive(FireButton, true);
  }

  // Engine sound follows the throttle lever.
  if (auto* engineSound = gameObject().getComponent<engine::AudioSource>())
    if (Throtle) engineSound->pitch = Throtle->value + 0.3f;

  // Fly along the nose, then take the new attitude.
  transform().translate({0.0f, 0.0f, sp * dt * 0.2f}, engine::Space::Self);
  transform().setLocalEulerAngles(rot);

  animateSurfaces(dt);

  // Keyboard rolls.
  const engine::InputState& in = engine().input();
  if (in.key(engine::Key::G)) {
    if (input.x >= 0.0f)
      setRoll(true, false);
    else
      setRoll(false, true);
  } else if (in.keyUp(engine::Key::G)) {
    setRoll(false, false);
  }
}

void JetController::lateUpdate() {
  // Exhaust grows and streams back with the throttle, and the afterburner
  // burns on top of it, past full power, brighter.
  const float t = throttle() + kAfterburnerThrottle * easeAfterburner(time().deltaTime);
  const engine::Ref<engine::ParticleSystem> thrusts[2] = {EngineThrust, EngineThrust2};
  for (int i = 0; i < 2; ++i) {
    engine::ParticleSystem* thrust = thrusts[i].get();
    if (!thrust) continue;
    thrust->startSize = t * 6.0f + 8.0f;
    thrust->startColor = afterburnerGlow(thrustColors_[i]);
    const glm::vec3 v(0.0f, 0.0f, t * 100.0f * -0.12f);
    for (auto& particle : thrust->particles()) particle.velocity = v;
  }

  // Gear label slides in and the boost button shows only with the gear up.
  setActive(Boost, LandngGearup);
  if (LGtext) {
    engine::Transform& label = LGtext->transform();
    glm::vec3 p = label.localPosition();
    p.y = LandngGearup ? 20.0f : -60.0f;
    label.setLocalPosition(p);
  }

  // Gear button: in flight between 10 and 60 always; below 10 only to lower
  // the gear; above 60 only to raise it.
  if (LandGearButton) {
    const float h = height();
    const bool gearDown = !LandngGearup;
    bool show;
    if (!Landed && h < 60.0f)
      show = !(h < 10.0f && gearDown);
    else
      show = h > 60.0f && gearDown;
    LandGearButton->setActive(show);
  }
}

void JetController::Moved2(int, glm::vec2 pos) {
  if (!engine().input().button("Fire1") || height() <= 40.0f) return;
  // The thresholds see the drag accumulated before this event.
  if (pos.x > Previous.x && Mag.x > 90.0f) {
    engine::log::debug("right");
    setRoll(true, false);
  }
  if (Previous.x > pos.x && Mag.x < -90.0f) {
    engine::log::debug("left");
    setRoll(false, true);
  }
  accumulateDrag(pos);
}

// The retraction clip runs backwards to extend the wheel.
void JetController::playWheel(const engine::Ref<engine::GameObject>& wheel, const char* clip, bool extend) {
  if (!wheel) return;
  auto* anim = wheel->getComponent<engine::Animation>();
  if (!anim) return;
  engine::AnimationState& state = anim->state(clip);
  if (extend) {
    state.normalizedTime = 1.0f;
    state.speed = -1.0f;
  } else {
    state.speed = 1.0f;
  }
  anim->play(clip);
}

void JetController::playWheels(bool extend) {
  playWheel(Rtire, "Rightwheel", extend);
  playWheel(Ftire, "FrontWheel", extend);
  playWheel(Ltire, "LeftWheel", extend);
}

void JetController::setGearActive(bool on) {
  for (const auto& o : {LandGear, Ftire, Rtire, Ltire}) setActive(o, on);
}

void JetController::LandingMechanism() {
  const bool raise = LandGear && LandGear->activeSelf();
  if (raise && Landed) return;  // the gear cannot be raised on the ground
  if (LandingGearSound) LandingGearSound->play();
  if (raise) {
    schedule("disableTyres", 1.0f, [this] { disableTyres(); });  // once the wheels have folded away
  } else {
    setGearActive(true);
  }
  playWheels(!raise);
  LandngGearup = raise;
}

void JetController::disableTyres() { setGearActive(false); }

}  // namespace game
