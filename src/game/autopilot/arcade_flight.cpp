#include "game/autopilot/arcade_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "kit/flight_physics.h"
#include "kit/projectile_launcher.h"
#include "kit/weapon_selector.h"

namespace game::autopilot {
namespace {

constexpr float kMouseAxisPerPixel = 0.1f;  // the "Mouse X" and "Mouse Y" axes per pixel of motion
constexpr float kMaxBank = 60.0f;           // steeper, the wings stop holding the jet up
constexpr float kSafeHeight = 120.0f;       // the least height over the ground, but in an attack dive
constexpr float kGunRange = 1000.0f;

// The mouse and the yaw keys that bring the nose to a heading and a climb
// angle, as a player flies with a mouse: the wings bank into the turn (banked,
// the jet turns by itself), and the nose is pulled across the wings and yawed
// by the turn and climb wanted, each as far as the bank lets it serve. With
// `level` the wings come level first (pulling out near the ground).
void steer(const kit::FlightPhysics& jet, float wantHeading, float wantClimb, bool level, PilotControls& controls) {
  const glm::vec3 nose = jet.transform().forward();
  const float turn = level ? 0.0f : engine::deltaAngle(headingOf(nose), wantHeading);  // positive: to the right
  const float bank = jet.bank();
  const float wantBank = std::clamp(turn * 1.5f, -kMaxBank, kMaxBank);
  const float roll = std::clamp((wantBank - bank) / 20.0f, -kit::FlightPhysics::kMaxAxis,
                                kit::FlightPhysics::kMaxAxis);
  // Degrees a second wanted: up along the climb and round to the right.
  const float climbRate = std::clamp((wantClimb - climbOf(nose)) * 2.5f, -80.0f, 80.0f);
  const float turnRate = std::clamp(turn * 2.0f, -60.0f, 60.0f);
  const float b = glm::radians(bank);
  const float pitchRate = climbRate * std::cos(b) + turnRate * std::sin(b);
  const float yawRate = turnRate * std::cos(b) - climbRate * std::sin(b);
  const float pitch = std::clamp(pitchRate / jet.pitchSpeed, -kit::FlightPhysics::kMaxAxis,
                                 kit::FlightPhysics::kMaxAxis);
  controls.mouseMotion = glm::vec2(roll, pitch) / kMouseAxisPerPixel;
  if (yawRate > 0.3f * jet.yawSpeed) controls.hold(engine::Key::D);
  if (yawRate < -0.3f * jet.yawSpeed) controls.hold(engine::Key::A);
}

// What scores when shot: the enemy jets when any is left, else what stands on the ground.
std::vector<engine::GameObject*> targets(engine::Scene& scene) {
  std::vector<engine::GameObject*> jets, ground;
  for (ScoreOnDead* s : scene.findComponents<ScoreOnDead>()) {
    engine::GameObject& o = s->gameObject();
    (o.tag() == "EnemyJet" ? jets : ground).push_back(&o);
  }
  return jets.empty() ? ground : jets;
}

}  // namespace

bool ArcadeFlight::fits(engine::Engine& engine) const { return engine.scene().findComponent<GameUI>() != nullptr; }

void ArcadeFlight::begin() {
  track_.clear();
  attack_.reset();
  gameOverAt_ = -1.0;
  switchedAt_ = -1.0;
}

bool ArcadeFlight::tapButton(engine::Engine& engine, const char* text, PilotControls& controls) {
  const auto at = guiButtonPoint(engine, text);
  if (!at) return false;
  // Down one frame, up the next.
  if (!fingerDown_) controls.touch(kFinger, *at);
  fingerDown_ = !fingerDown_;
  return true;
}

void ArcadeFlight::fly(engine::Engine& engine, PilotControls& controls) {
  if (finished_) return;
  const double now = engine.time().time;
  if (rangeStart_ < 0.0) rangeStart_ = now;
  if (tapButton(engine, "Resume", controls)) return;
  if (guiButtonPoint(engine, "Restart")) {
    if (gameOverAt_ < 0.0) gameOverAt_ = now;
    if (now - gameOverAt_ >= kGameOverPause) tapButton(engine, "Restart", controls);
    return;
  }
  fingerDown_ = false;

  const int score = guiNumber(engine, "Score ").value_or(0);
  const bool nothingLeft = targets(engine.scene()).empty();
  if (score >= kEnoughScore || nothingLeft || now - rangeStart_ >= kMaxSeconds) {
    engine::log::info("Autopilot: the arcade range flown, score ", score, "; stopping");
    finished_ = true;
    return;
  }
  engine::GameObject* player = engine.scene().findWithTag("Player");
  auto* jet = player && player->activeInHierarchy() ? player->getComponent<kit::FlightPhysics>() : nullptr;
  if (jet && !jet->crashed()) hunt(engine, *jet, controls);
}

void ArcadeFlight::hunt(engine::Engine& engine, kit::FlightPhysics& jet, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  engine::GameObject& self = jet.gameObject();
  const engine::Transform& t = self.transform();
  const glm::vec3 pos = t.position(), nose = t.forward();
  const float below = clearance(engine, pos, {0, -1, 0}, 3000.0f, &self);

  // It stays on a target while it lives, else takes the nearest.
  const auto list = targets(scene);
  engine::GameObject* target = track_.target();
  if (!target || std::find(list.begin(), list.end(), target) == list.end()) target = nearest(list, pos);
  if (target != track_.target()) attack_.reset();
  track_.see(target, engine.time().deltaTime);
  if (!target) return;
  const bool jetTarget = target->tag() == "EnemyJet";

  auto* weapons = self.getComponent<kit::WeaponSelector>();
  kit::ProjectileLauncher* gun = nullptr;
  kit::ProjectileLauncher* missiles = nullptr;
  if (weapons)
    for (const kit::Weapon& w : weapons->weapons)
      if (kit::ProjectileLauncher* l = w.launcher.get())
        (l->kind == kit::ProjectileKind::Seeking ? missiles : gun) = l;

  const float shotSpeed = (gun ? gun->speed : 1000.0f) + jet.speed;
  const glm::vec3 aim = track_.leadPoint(pos, shotSpeed) + bodyCentre(*target) - target->transform().position();
  const glm::vec3 toAim = aim - pos;
  const float distance = glm::length(toAim);

  // A jet is chased straight; the ground targets get attack runs.
  bool diving = false;
  const float course = jetTarget ? std::clamp(climbOf(toAim), -30.0f, 35.0f) : attack_.climb(nose, toAim, below, diving);
  const float climb = keepClear(engine, self, course, below, distance, diving,
                                {.safeHeight = kSafeHeight, .lookAhead = std::max(300.0f, jet.speed * 3.0f), .shortOfTarget = 40.0f});
  const float heading = attack_.breaking() ? headingOf(nose) : headingOf(toAim);
  const bool level = !diving && (below < kSafeHeight || climb >= 30.0f);
  steer(jet, heading, climb, level, controls);
  if (!diving || distance > 2.0f * kGunRange) controls.hold(engine::Key::W);

  // The missiles while they lock on to a jet, else the gun.
  const bool locked = jetTarget && missiles && missiles->ammunition > 0 && missiles->lockTarget();
  chooseWeapon(engine, locked, controls);
  const kit::ProjectileLauncher* selected = weapons ? weapons->currentLauncher() : nullptr;
  const float offAim = angleBetween(nose, toAim);
  if (selected && selected == missiles) {
    controls.fire1 = locked;
  } else if (selected && !attack_.breaking()) {
    controls.fire1 = distance < kGunRange && offAim < (distance < 400.0f ? 4.0f : 2.5f);
  }
}

void ArcadeFlight::chooseWeapon(engine::Engine& engine, bool wantMissiles, PilotControls& controls) {
  engine::GameObject* player = engine.scene().findWithTag("Player");
  auto* weapons = player ? player->getComponent<kit::WeaponSelector>() : nullptr;
  const kit::ProjectileLauncher* selected = weapons ? weapons->currentLauncher() : nullptr;
  if (!selected) return;
  const bool onMissiles = selected->kind == kit::ProjectileKind::Seeking;
  const double now = engine.time().time;
  // A tap, and time for the overlay to show the new weapon before the next.
  if (onMissiles != wantMissiles && (switchedAt_ < 0.0 || now - switchedAt_ > 0.4)) {
    controls.hold(engine::Key::R);
    switchedAt_ = now;
  }
}

}  // namespace game::autopilot
