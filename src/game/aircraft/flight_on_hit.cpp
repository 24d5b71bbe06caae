/*
 * Sorts each contact of a collision by which part of the jet touched and what it met, and turns
 * the result into a landing or damage. onCollision walks the contacts and leaves the wheels to
 * wheelsTouch, which weighs the airspeed and starts touchdownEffects. The outcome reaches the
 * flight model through the static JetController::Landed, while chk and pchk last until lateUpdate
 * sees the jet above kRearmHeight.
 */
#include "game/aircraft/flight_on_hit.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/collision.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/aircraft/jet_controller.h"
#include "game/missions/hit_points.h"
#include "kit/sound_volume.h"

namespace game {

void FlightOnHit1::start() { schedule("stchkon", 2.0f, [this] { stchkon(); }); }

void FlightOnHit1::lateUpdate() {
  if (transform().position().y > kRearmHeight) chk = pchk = false;
}

void FlightOnHit1::onCollision(const engine::Collision& collision) {
  bool damaging = false;
  for (const engine::ContactPoint& point : collision.contacts) {
    if (point.thisTag == "Player") {
      for (const std::string& tag : Tag) {
        if (tag != collision.otherTag) continue;
        JetController::Landed = false;
        engine::log::debug("BodyTouch");
        damaging = true;
      }
    }
    // The call stands left of the || so that it runs for every wheel contact, even once damage is
    // certain, because it also sets Landed and chk.
    if (point.thisTag == "Tires") damaging = wheelsTouch(point.otherTag) || damaging;
  }
  if (!damaging) return;

  kit::playOneOfAt(engine(), SoundOnHit, transform().position());
  // One collision costs Damage once, however many of its contacts hurt.
  if (auto* hitPoints = gameObject().getComponent<HitPoints>()) hitPoints->applyDamage(Damage, collision.other.get());
}

bool FlightOnHit1::wheelsTouch(const std::string& otherTag) {
  bool damaging = false;
  if (otherTag != "runway") {
    JetController::Landed = false;
    engine::log::debug("notrunway");
    damaging = true;
  }
  const auto* jet = gameObject().getComponent<JetController>();
  // Without a JetController the speed counts as 0, which is a slow touchdown.
  const float sp = jet ? jet->sp : 0.0f;
  if (sp < kTouchdownSpeed) {
    JetController::Landed = true;
    // While chk is set, speed alone no longer hurts: a take-off run may touch the runway at 350,
    // past the limit of 300, before the jet lifts off.
    chk = true;
    if (!pchk) touchdownEffects();
  } else if (sp > kTouchdownSpeed && !chk) {
    JetController::Landed = false;
    damaging = true;
  }
  return damaging;
}

void FlightOnHit1::touchdownEffects() {
  if (standChk)
    if (engine::AudioSource* screech = TyreCreekSound.get()) screech->play();
  for (const auto& smoke : {f1, f2})
    if (engine::ParticleSystem* ps = smoke.get()) ps->play();
  pchk = true;
}

}  // namespace game
