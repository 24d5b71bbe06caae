#include "game/autopilot/framed_flight.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/aircraft/fire_controller.h"
#include "game/aircraft/jet_controller1.h"
#include "game/hud/hud_control_names.h"
#include "kit/projectile_launcher.h"

namespace game::autopilot {
namespace {

constexpr float kGunRange = 900.0f;
constexpr float kHitRadius = 6.0f;    // rounds passing this close to the aim point count as on target
constexpr float kSwitchPause = 0.4f;  // seconds between two taps on the weapon switch

JetController1* playerJet(engine::Scene& scene) { return onTagged<JetController1>(scene, "Player"); }

kit::ProjectileLauncher* launcher(engine::Scene& scene, const char* tag) {
  return onTagged<kit::ProjectileLauncher>(scene, tag);
}

// The nearest enemy jet in front of the jet's carrier (the way the path goes).
engine::GameObject* nearestAhead(engine::Scene& scene, const engine::GameObject& jet) {
  const engine::GameObject* carrier = jet.parent() ? jet.parent() : &jet;
  const glm::vec3 ahead = carrier->transform().forward();
  const glm::vec3 from = jet.transform().position();
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::GameObject* o : activeWithTags(scene, {"EnemyJet"})) {
    const glm::vec3 to = o->transform().position() - from;
    const float d = glm::length(to);
    if (glm::dot(to, ahead) > 0.0f && d < bestDistance) {
      bestDistance = d;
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
  engine::GameObject* target = nearestAhead(scene, self);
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
  controls.vertical = std::clamp(-(error.y + 0.15f * closing.y) / 8.0f, -1.0f, 1.0f);

  // Fire along the nose as it points now: the gun when the aim point lies
  // on its line, the missiles whenever they have a lock.
  const glm::vec3 nose = self.transform().forward();
  const float along = glm::dot(offset, nose);
  const float miss = glm::length(offset - nose * along);
  auto* fire = scene.findComponent<FireController>();
  const bool missilesSelected = fire && missiles && fire->wp.get() == missiles;
  const bool onTarget = along > 0.0f && miss < kHitRadius && distance < kGunRange;
  if (missilesSelected ? locked : onTarget)
    if (const auto point = controlPoint(scene, hudcontrols::kFireButton)) controls.touch(kFireFinger, *point);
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
