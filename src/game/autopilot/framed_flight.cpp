#include "game/autopilot/framed_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controller.h"
#include "game/aircraft/jet_controller1.h"
#include "game/hud/hud_control_names.h"
#include "kit/projectile_launcher.h"

namespace game::autopilot {
namespace {

constexpr float kGunRange = 900.0f;
constexpr float kHitRadius = 6.0f;    // rounds passing this close to the aim point count as on target
constexpr float kSwitchPause = 0.4f;  // seconds between two taps on the weapon switch
constexpr float kNoseAimBand = 14.0f; // height errors this small are taken up by the nose
constexpr float kBoxMargin = 1.0f;    // this near the box's floor or ceiling the jet slides no further
constexpr float kPitchPerStick = 50.0f;  // degrees of pitch at full stick
constexpr float kPitchGain = 6.0f;       // how hard the stick pushes past the wanted pitch
constexpr float kOutOfReachCost = 20.0f; // units of distance a unit out of the box's reach is worth
constexpr float kGuidedAfter = 3.0f;  // seconds a target stays out of the box's reach before a guided missile goes
constexpr float kGuidedPause = 2.0f;  // seconds between two presses (the button takes one in 1.5 s)
constexpr float kBoostRange = 250.0f;  // a target farther than this is worth the boost's surge toward it
constexpr float kKeepTarget = 0.6f;      // the followed target's cost counts this much

JetController1* playerJet(engine::Scene& scene) { return onTagged<JetController1>(scene, "Player"); }

kit::ProjectileLauncher* launcher(engine::Scene& scene, const char* tag) {
  return onTagged<kit::ProjectileLauncher>(scene, tag);
}

// The enemy jet ahead (the way the path goes) that is easiest to line up:
// the jet reaches only so far across its box, so a target swung out beyond
// that counts as farther by how far it is out of reach. The one already
// followed is kept unless another is clearly better, so the aim settles.
engine::GameObject* bestAhead(engine::Scene& scene, const engine::GameObject& jet, float reach,
                              const engine::GameObject* followed) {
  const engine::GameObject* carrier = jet.parent() ? jet.parent() : &jet;
  const engine::Transform& frame = carrier->transform();
  const glm::vec3 from = carrier->transform().position();
  engine::GameObject* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (engine::GameObject* o : activeWithTags(scene, {"EnemyJet"})) {
    const glm::vec3 to = o->transform().position() - from;
    if (!(glm::dot(to, frame.forward()) > 0.0f)) continue;
    const float across = std::max(std::abs(glm::dot(to, frame.right())) - reach, 0.0f);
    const float cost = (glm::length(to) + kOutOfReachCost * across) * (o == followed ? kKeepTarget : 1.0f);
    if (cost < bestCost) {
      bestCost = cost;
      best = o;
    }
  }
  return best;
}

}  // namespace

bool FramedFlight::fits(engine::Engine& engine) const { return playerJet(engine.scene()) != nullptr; }

void FramedFlight::begin() {
  track_.clear();
  self_.clear();
  carrier_.clear();
  switchedAt_ = -1.0;
  guidedAt_ = -1.0;
  outOfReach_ = 0.0f;
}

void FramedFlight::fly(engine::Engine& engine, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  JetController1* jet = playerJet(scene);
  if (!jet) return;
  const float dt = engine.time().deltaTime;
  engine::GameObject& self = jet->gameObject();
  self_.see(&self, dt);
  engine::GameObject* carrier = self.parent() ? self.parent() : &self;
  carrier_.see(carrier, dt);
  engine::GameObject* target = bestAhead(scene, self, jet->UpperX, track_.target());
  track_.see(target, dt);
  kit::ProjectileLauncher* missiles = launcher(scene, "missilel");
  const bool locked = missiles && missiles->ammunition > 0 && missiles->lockTarget();
  chooseWeapon(engine, locked, controls);
  if (!target) return;

  // Where the rounds will meet the target, led by its motion relative to the
  // carrier (the jet's own weave is what the stick changes, so leading by it
  // would chase its own tail).
  kit::ProjectileLauncher* gun = launcher(scene, "gunl");
  const glm::vec3 from = self.transform().position();
  const float distance = glm::distance(from, track_.position());
  const float shotSpeed = gun ? gun->speed : 600.0f;
  const glm::vec3 aim = track_.position() + (track_.velocity() - carrier_.velocity()) * (distance / shotSpeed);
  const glm::vec3 relative = track_.velocity() - self_.velocity();

  // The box's axes are the carrier's: the stick slides the jet along them
  // (+vertical moves it down), so line the jet up behind the aim point, damped
  // by how fast the two already close.
  const engine::Transform& frame = carrier->transform();
  const glm::vec3 offset = aim - from;
  const glm::vec2 error{glm::dot(offset, frame.right()), glm::dot(offset, frame.up())};
  const glm::vec2 closing{glm::dot(relative, frame.right()), glm::dot(relative, frame.up())};
  controls.horizontal = std::clamp((error.x + 0.15f * closing.x) / 12.0f, -1.0f, 1.0f);
  // Height: far off it, slide there while the box allows; near it, or at
  // the box's floor or ceiling, point the nose at the aim point instead. The
  // stick pitches the nose as it slides the jet, so sliding onto a target
  // far ahead would point the nose past it.
  const glm::vec3 nose = self.transform().forward();
  const float height = self.transform().localPosition().y;
  const bool roomToSlide = error.y > 0.0f ? height < jet->UpperY - kBoxMargin : height > jet->LowerY + kBoxMargin;
  if (std::abs(error.y) > kNoseAimBand && roomToSlide) {
    controls.vertical = std::clamp(-(error.y + 0.15f * closing.y) / 8.0f, -1.0f, 1.0f);
  } else {
    const float wanted = -engine::kRad2Deg * std::atan2(error.y, std::max(glm::dot(offset, frame.forward()), 1.0f));
    const float now = -engine::kRad2Deg * std::asin(std::clamp(glm::dot(nose, frame.up()), -1.0f, 1.0f));
    // The nose follows the stick with a lag of about a second: push past the
    // wanted pitch to close the gap several times faster.
    controls.vertical = std::clamp((wanted + kPitchGain * (wanted - now)) / kPitchPerStick, -1.0f, 1.0f);
  }

  fireGuided(engine, std::abs(error.x) > jet->UpperX + kHitRadius, controls);
  if (distance > kBoostRange) boost(engine, controls);

  // Fire along the nose as it points now: the gun when the aim point lies
  // on its line, the missiles whenever they have a lock.
  const float along = glm::dot(offset, nose);
  const float miss = glm::length(offset - nose * along);
  auto* fire = scene.findComponent<FireController>();
  const bool missilesSelected = fire && missiles && fire->wp.get() == missiles;
  const bool onTarget = along > 0.0f && miss < kHitRadius && distance < kGunRange;
  if (missilesSelected ? locked : onTarget)
    if (const auto point = controlPoint(scene, hudcontrols::kFireButton)) controls.touch(kFireFinger, *point);
}

void FramedFlight::fireGuided(engine::Engine& engine, bool outOfReach, PilotControls& controls) {
  const double now = engine.time().time;
  outOfReach_ = outOfReach ? outOfReach_ + engine.time().deltaTime : 0.0f;
  kit::ProjectileLauncher* guided = launcher(engine.scene(), "guided");
  if (!guided || guided->ammunition <= 0 || outOfReach_ < kGuidedAfter) return;
  if (guidedAt_ >= 0.0 && now - guidedAt_ < kGuidedPause) return;
  if (const auto point = controlPoint(engine.scene(), hudcontrols::kGuidedMissileButton)) {
    controls.touch(kGuidedFinger, *point);
    guidedAt_ = now;
  }
}

void FramedFlight::boost(engine::Engine& engine, PilotControls& controls) const {
  const auto* booster = engine.scene().findComponent<Booster>();
  if (!booster || booster->BoosterCount <= 0) return;  // an empty stock would only open its panel
  if (const auto point = controlPoint(engine.scene(), hudcontrols::kBoostButton)) controls.touch(kBoostFinger, *point);
}

void FramedFlight::chooseWeapon(engine::Engine& engine, bool wantMissiles, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  auto* fire = scene.findComponent<FireController>();
  kit::ProjectileLauncher* missiles = launcher(scene, "missilel");
  if (!fire || !missiles) return;
  const bool missilesSelected = fire->wp.get() == missiles;
  const double now = engine.time().time;
  if (missilesSelected == wantMissiles || (switchedAt_ >= 0.0 && now - switchedAt_ < kSwitchPause)) return;
  if (const auto point = controlPoint(scene, hudcontrols::kWeaponSwitch)) {
    controls.touch(kSwitchFinger, *point);
    switchedAt_ = now;
  }
}

}  // namespace game::autopilot
