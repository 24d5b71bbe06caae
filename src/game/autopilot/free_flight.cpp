#include "game/autopilot/free_flight.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/hud_control_names.h"
#include "kit/projectile.h"
#include "kit/projectile_launcher.h"

namespace game::autopilot {
namespace {

constexpr float kSafeHeight = 150.0f;     // the least height over the ground, but in an attack dive
constexpr float kCruiseHeight = 450.0f;   // with nothing to attack
constexpr float kPullOut = 70.0f;         // a ground attack pulls out this close to the ground
constexpr float kBombingHeight = 220.0f;  // bombing passes fly this high over the ground
constexpr float kGunRange = 1100.0f;

JetController* playerJet(engine::Scene& scene) { return onTagged<JetController>(scene, "Player"); }

kit::ProjectileLauncher* launcher(engine::Scene& scene, const char* tag) {
  return onTagged<kit::ProjectileLauncher>(scene, tag);
}

// An enemy missile flying at the jet from near enough to roll away from
// (the flares go off by themselves).
bool missileClosing(engine::Scene& scene, const engine::GameObject& self) {
  constexpr float kThreatRange = 600.0f;
  const glm::vec3 at = self.transform().position();
  for (engine::GameObject* o : activeWithTags(scene, {"missile"})) {
    const auto* p = o->getComponent<kit::Projectile>();
    if (!p || p->shooter.get() == &self) continue;
    const glm::vec3 toJet = at - o->transform().position();
    if (glm::length(toJet) < kThreatRange && glm::dot(p->velocity, toJet) > 0.0f) return true;
  }
  return false;
}

bool holdControl(engine::Scene& scene, const char* name, int finger, PilotControls& controls) {
  const auto point = controlPoint(scene, name);
  if (point) controls.touch(finger, *point);
  return point.has_value();
}

}  // namespace

bool FreeFlight::fits(engine::Engine& engine) const { return playerJet(engine.scene()) != nullptr; }

// The gun falls silent once no enemy jet is left, so ground targets come
// first while one is; the missiles take the jets whenever they lock on. With
// only ground targets left, the bomb bay does the work on passes over them.
FreeFlight::Targets FreeFlight::chooseTargets(engine::Scene& scene) const {
  auto jets = activeWithTags(scene, {"EnemyJet"});
  auto ground = activeWithTags(scene, {"EnemyBase", "Enemy"});
  const bool bombing = jets.empty();
  return {ground.empty() ? std::move(jets) : std::move(ground), bombing};
}

void FreeFlight::steer(const JetController& jet, float wantHeading, float wantClimb, PilotControls& controls) {
  const glm::vec3 nose = jet.transform().forward();
  controls.horizontal = std::clamp(engine::deltaAngle(headingOf(nose), wantHeading) / 12.0f, -1.0f, 1.0f);
  const float pitch = -climbOf(nose), wantPitch = -wantClimb;  // positive pitch is nose down
  const float stickRange = jet.sp < 600.0f ? 25.0f : 50.0f;
  controls.vertical = std::clamp((wantPitch + (wantPitch - pitch)) / stickRange, -1.0f, 1.0f);
}

float FreeFlight::chooseClimb(engine::Engine& engine, engine::GameObject& self, engine::GameObject* target,
                              const glm::vec3& toAim, float below, float airspeed, bool bombing) {
  const glm::vec3 nose = self.transform().forward();
  const float distance = glm::length(toAim);
  float climb = 0.0f;
  bool diving = false;
  if (!target) {
    climb = holdHeight(kCruiseHeight, below);
  } else if (bombing) {
    climb = holdHeight(kBombingHeight, below);
  } else if (target->tag() == "EnemyJet") {
    climb = std::clamp(climbOf(toAim), -35.0f, 35.0f);
  } else {
    climb = attack_.climb(nose, toAim, below, diving);
  }
  return keepClear(engine, self, climb, below, distance, diving,
                   {.safeHeight = kSafeHeight, .lookAhead = std::max(400.0f, airspeed * 4.0f), .shortOfTarget = 60.0f});
}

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
  if (missileClosing(scene, self)) controls.hold(engine::Key::G);  // a barrel roll while it closes

  // It stays on a target while it lives.
  const Targets choice = chooseTargets(scene);
  const auto& targets = choice.list;
  const bool bombing = choice.bombing;
  engine::GameObject* target = track_.target();
  if (!target || std::find(targets.begin(), targets.end(), target) == targets.end()) target = nearest(targets, pos);
  if (target != track_.target()) attack_.reset();
  track_.see(target, dt);

  kit::ProjectileLauncher* gun = launcher(scene, "gunl");
  const float shotSpeed = (gun ? gun->speed : 600.0f) + airspeed;
  const glm::vec3 aim = target ? track_.leadPoint(pos, shotSpeed) + bodyCentre(*target) - target->transform().position()
                               : pos + glm::vec3(nose.x, 0, nose.z) * 1000.0f;
  const glm::vec3 toAim = aim - pos;
  const float distance = glm::length(toAim);

  const float wantClimb = chooseClimb(engine, self, target, toAim, below, airspeed, bombing);
  const float wantHeading = attack_.breaking() || below < kPullOut ? headingOf(nose) : headingOf(toAim);

  steer(*jet, wantHeading, wantClimb, controls);

  if (!target || bombing) return;
  const float offAim = angleBetween(nose, toAim);
  if (!attack_.breaking() && distance < kGunRange && offAim < (distance < 400.0f ? 4.0f : 2.5f))
    holdControl(scene, hudcontrols::kGunButton, kGunFinger, controls);
  kit::ProjectileLauncher* missiles = launcher(scene, "missilel");
  if (choice.missiles && missiles && missiles->ammunition > 0 && missiles->lockTarget())
    holdControl(scene, hudcontrols::kMissileButton, kMissileFinger, controls);
}

}  // namespace game::autopilot
