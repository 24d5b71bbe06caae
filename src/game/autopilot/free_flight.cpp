#include "game/autopilot/free_flight.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/hud_control_names.h"
#include "kit/projectile_launcher.h"

namespace game::autopilot {
namespace {

constexpr float kSafeHeight = 150.0f;   // never dives below this over the ground
constexpr float kCruiseHeight = 450.0f;  // with nothing to attack
constexpr float kBreakOff = 260.0f;      // a ground attack pulls up this close to the target
constexpr float kGunRange = 1100.0f;

JetController* playerJet(engine::Scene& scene) {
  engine::GameObject* player = scene.findWithTag("Player");
  return player && player->activeInHierarchy() ? player->getComponent<JetController>() : nullptr;
}

kit::ProjectileLauncher* launcher(engine::Scene& scene, const char* tag) {
  engine::GameObject* o = scene.findWithTag(tag);
  return o && o->activeInHierarchy() ? o->getComponent<kit::ProjectileLauncher>() : nullptr;
}

bool holdControl(engine::Scene& scene, const char* name, int finger, PilotControls& controls) {
  const auto point = controlPoint(scene, name);
  if (point) controls.touch(finger, *point);
  return point.has_value();
}

}  // namespace

bool FreeFlight::fits(engine::Engine& engine) const { return playerJet(engine.scene()) != nullptr; }

void FreeFlight::fly(engine::Engine& engine, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  JetController* jet = playerJet(scene);
  if (!jet) return;
  const float dt = engine.time().deltaTime;
  engine::GameObject& self = jet->gameObject();
  const glm::vec3 pos = self.transform().position();
  const glm::vec3 nose = self.transform().forward();
  const float airspeed = jet->sp * 0.2f;  // units per second along the nose

  if (jet->Throtle && jet->Throtle->normalizedValue() < 0.999f) controls.hold(engine::Key::E);
  if (JetController::Landed) return;  // rolling straight down the runway until it lifts off

  const float below = clearance(engine, pos, {0, -1, 0}, 3000.0f, &self);
  if (!jet->LandngGearup && below > 30.0f) controls.hold(engine::Key::L);  // one press raises it

  // Stay on the target while it lives; otherwise the nearest one.
  const auto targets = activeWithTags(scene, {"EnemyJet", "EnemyBase", "Enemy"});
  engine::GameObject* target = track_.target();
  if (!target || std::find(targets.begin(), targets.end(), target) == targets.end()) target = nearest(targets, pos);
  track_.see(target, dt);

  kit::ProjectileLauncher* gun = launcher(scene, "gunl");
  const float shotSpeed = (gun ? gun->speed : 600.0f) + airspeed;
  const glm::vec3 aim = target ? track_.leadPoint(pos, shotSpeed) : pos + glm::vec3(nose.x, 0, nose.z) * 1000.0f;
  const glm::vec3 toAim = aim - pos;
  const float distance = glm::length(toAim);
  const bool groundTarget = target && target->tag() != "EnemyJet";

  float wantHeading = headingOf(toAim);
  float wantClimb = std::clamp(climbOf(toAim), -35.0f, 35.0f);
  if (!target) wantClimb = below < kCruiseHeight ? 10.0f : 0.0f;
  if (groundTarget && distance < kBreakOff) wantClimb = 25.0f;  // pass over it
  if (below < kSafeHeight) wantClimb = std::max(wantClimb, 15.0f);
  const float lookAhead = std::max(400.0f, airspeed * 4.0f);
  if (clearance(engine, pos, nose, lookAhead, &self) < lookAhead) wantClimb = std::max(wantClimb, 30.0f);
  if (below < kSafeHeight * 0.5f) wantHeading = headingOf(nose);  // level the wings and climb first

  // Heading turns at up to 80 degrees a second at full stick; pitch is an
  // attitude the jet eases toward, so overshoot the command to get there.
  controls.horizontal = std::clamp(engine::deltaAngle(headingOf(nose), wantHeading) / 12.0f, -1.0f, 1.0f);
  const float pitch = -climbOf(nose), wantPitch = -wantClimb;  // positive pitch is nose down
  const float stickRange = jet->sp < 600.0f ? 25.0f : 50.0f;
  controls.vertical = std::clamp((wantPitch + (wantPitch - pitch)) / stickRange, -1.0f, 1.0f);

  if (!target) return;
  const float offAim = angleBetween(nose, toAim);
  if (distance < kGunRange && offAim < (distance < 400.0f ? 4.0f : 2.5f) && below > kSafeHeight * 0.4f)
    holdControl(scene, hudcontrols::kGunButton, kGunFinger, controls);
  kit::ProjectileLauncher* missiles = launcher(scene, "missilel");
  if (missiles && missiles->ammunition > 0 && missiles->lockTarget())
    holdControl(scene, hudcontrols::kMissileButton, kMissileFinger, controls);
}

}  // namespace game::autopilot
