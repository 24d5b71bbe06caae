#include "game/autopilot/mission_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/hud_control_names.h"
#include "game/missions/gui.h"

namespace game::autopilot {
namespace {

constexpr float kFinal = 2000.0f;         // the gate: this far out before the touchdown point
constexpr float kTouchdownIn = 500.0f;    // the touchdown point lies this far in from the threshold
constexpr float kGlide = 3.5f;            // degrees down the final approach
constexpr float kPatternHeight = 300.0f;  // over the ground on the way to the gate
constexpr float kLandingSpeed = 280.0f;   // the wheels take damage touching down at 300 or more
constexpr float kTurnWay = 300.0f;        // the way round the turn onto the centre line, about
constexpr float kSlowingMargin = 300.0f;   // added to the slowing-down distance, to spare
constexpr float kBoostRange = 2500.0f;    // a target farther than this is worth a boost
constexpr float kGuidedPause = 1.6f;      // the controller takes one press in 1.5 s

JetController* playerJet(engine::Scene& scene) { return onTagged<JetController>(scene, "Player"); }

// How far the jet flies on idle from `speed` until it is slow enough to touch
// down: the airspeed eases toward an idle of about 170 with a time constant
// of about 20 s, and the jet covers 0.2 units a second per unit of airspeed.
float slowingDistance(float speed) {
  constexpr float kIdle = 170.0f;
  constexpr float kEase = 20.0f;
  if (speed <= kLandingSpeed) return 0.0f;
  const float t = kEase * std::log((speed - kIdle) / (kLandingSpeed - kIdle));
  return 0.2f * (kIdle * t + (speed - kIdle) * kEase * (1.0f - std::exp(-t / kEase)));
}

// The runway as a pilot sees it: where to touch down on it, which way it
// runs and how long it is.
struct Runway {
  glm::vec3 touchdown{0.0f};
  glm::vec3 along{0.0f, 0.0f, 1.0f};
  float length = 3000.0f;
};

Runway readRunway(const engine::GameObject& strip) {
  const auto* box = strip.getComponent<engine::BoxCollider>();
  const glm::vec3 size = box ? box->size : glm::vec3(60.0f, 1.0f, 3000.0f);
  Runway r;
  const glm::vec3 forward = strip.transform().forward();
  if (glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f)
    r.along = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
  r.length = size.z;
  const glm::vec3 top = strip.transform().position() + glm::vec3(0.0f, size.y * 0.5f, 0.0f);
  r.touchdown = top - r.along * (size.z * 0.5f - kTouchdownIn);
  return r;
}

}  // namespace

bool MissionFlight::fits(engine::Engine& engine) const {
  engine::Scene& scene = engine.scene();
  return scene.findComponent<gui1>() != nullptr && playerJet(scene) != nullptr;
}

void MissionFlight::begin() {
  FreeFlight::begin();
  established_ = false;
  slowing_ = false;
  guidedAt_ = -1.0;
}

bool MissionFlight::landingDue(engine::Scene& scene) const {
  return gui1::wonByLanding(scene.name()) && activeWithTags(scene, {"EnemyBase"}).empty();
}

// The jets win the mission, so they come first and the missiles go at them.
// Where the base and a landing win it, the base is the target (the gun
// fires while a jet is left, the bombs once none is) and the jets are left
// alone, so the mission is won the way it was set.
FreeFlight::Targets MissionFlight::chooseTargets(engine::Scene& scene) const {
  if (gui1::wonByLanding(scene.name()))
    return {activeWithTags(scene, {"EnemyBase"}), activeWithTags(scene, {"EnemyJet"}).empty(), false};
  return {activeWithTags(scene, {"EnemyJet"}), false, true};
}

void MissionFlight::fly(engine::Engine& engine, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  JetController* jet = playerJet(scene);
  if (!jet) return;
  if (landingDue(scene)) {
    if (const engine::GameObject* runway = scene.findWithTag("runway")) {
      land(engine, *jet, *runway, controls);
      return;
    }
  }
  FreeFlight::fly(engine, controls);
  if (JetController::Landed) return;
  boostWhenFar(engine, *jet, controls);
  if (!gui1::wonByLanding(scene.name())) fireGuided(engine, controls);
}

void MissionFlight::boostWhenFar(engine::Engine& engine, const JetController& jet, PilotControls& controls) const {
  engine::Scene& scene = engine.scene();
  const auto* boost = scene.findComponent<Booster1>();
  const engine::GameObject* chased = target();
  if (!boost || boost->BoosterCount <= 0 || !chased || jet.sp >= jet.speedmax) return;
  const float distance = glm::distance(chased->transform().position(), jet.transform().position());
  if (distance < kBoostRange) return;
  if (const auto point = controlPoint(scene, hudcontrols::kBoostButton)) controls.touch(kBoostFinger, *point);
}

void MissionFlight::fireGuided(engine::Engine& engine, PilotControls& controls) {
  engine::Scene& scene = engine.scene();
  const auto* guided = onTagged<kit::ProjectileLauncher>(scene, "guided");
  const double now = engine.time().time;
  if (!guided || guided->ammunition <= 0 || !guided->lockTarget()) return;
  if (guidedAt_ >= 0.0 && now - guidedAt_ < kGuidedPause) return;
  if (const auto point = controlPoint(scene, hudcontrols::kGuidedMissileButton)) {
    controls.touch(kGuidedFinger, *point);  // a tap: the finger is lifted next frame
    guidedAt_ = now;
  }
}

void MissionFlight::land(engine::Engine& engine, JetController& jet, const engine::GameObject& runway,
                         PilotControls& controls) {
  const engine::GameObject& self = jet.gameObject();
  const glm::vec3 pos = self.transform().position();
  const glm::vec3 nose = self.transform().forward();
  const Runway r = readRunway(runway);
  const glm::vec3 rel = pos - r.touchdown;
  const float togo = -glm::dot(rel, r.along);  // along the centre line to the touchdown point
  const glm::vec3 side = rel + r.along * togo;
  const float lateral = glm::length(glm::vec2(side.x, side.z));
  const float runwayHeading = headingOf(r.along);
  const float headingOff = std::abs(engine::deltaAngle(headingOf(nose), runwayHeading));
  // The centre line this far ahead of the jet.
  auto lineAhead = [&](float ahead) { return r.touchdown - r.along * (togo - ahead); };

  if (JetController::Landed) {
    // On the wheels: idle and brake straight down the centre line until it stands.
    if (jet.Throtle && jet.Throtle->normalizedValue() > 0.001f) controls.hold(engine::Key::Q);
    controls.hold(engine::Key::B);
    steer(jet, headingOf(lineAhead(300.0f) - pos), 0.0f, controls);
    return;
  }

  // Lined up far enough out: final approach; off the line, past the runway
  // or turned away: round again.
  if (established_ && (togo < -r.length || lateral > 600.0f || headingOff > 60.0f)) established_ = false;
  if (!established_ && togo > kFinal * 0.5f && lateral < 150.0f && headingOff < 15.0f) established_ = true;

  // Full throttle until the way left to the touchdown is what the jet needs
  // to slow down on idle, then idle: the last stretch is flown slowing. A
  // jet still too fast for the gate's final flies out farther before it
  // turns in.
  const float needed = slowingDistance(jet.sp) * 1.1f + kSlowingMargin;
  auto wayVia = [&](float finalLength) {
    const glm::vec3 gate = r.touchdown - r.along * finalLength;
    return glm::length(glm::vec2(gate.x - pos.x, gate.z - pos.z)) + finalLength + kTurnWay;
  };
  const float shortWay = established_ ? togo : wayVia(kFinal);
  slowing_ = slowing_ || shortWay < needed;
  // Out and back: a gate moved out by e lengthens the way by about 2e.
  const float finalLength = kFinal + (slowing_ ? std::max(0.0f, needed - shortWay) * 0.5f : 0.0f);
  const glm::vec3 gate = r.touchdown - r.along * finalLength;
  const float throttle = jet.Throtle ? jet.Throtle->normalizedValue() : 0.0f;
  if (slowing_ && throttle > 0.001f) controls.hold(engine::Key::Q);
  if (!slowing_ && throttle < 0.999f) controls.hold(engine::Key::E);

  const float below = clearance(engine, pos, {0, -1, 0}, 3000.0f, &self);
  float wantHeading = 0.0f;
  float wantClimb = 0.0f;
  if (established_) {
    wantHeading = headingOf(lineAhead(700.0f) - pos);
    const float glideHeight = std::max(togo, 0.0f) * std::tan(glm::radians(kGlide));
    const float height = pos.y - r.touchdown.y;
    wantClimb = std::clamp(-kGlide + (glideHeight - height) * 0.4f, -12.0f, 8.0f);
    if (height < 6.0f) wantClimb = 1.5f;  // flare: nose up, the wheels first
    // Still too fast to touch down: over the runway and round again.
    if (jet.sp > kLandingSpeed && togo < 600.0f) wantClimb = std::clamp((40.0f - height) * 0.3f, -3.0f, 10.0f);
    if (jet.LandngGearup) controls.hold(engine::Key::L);  // one press lowers it
  } else {
    // To the gate, then onto the centre line from behind it.
    const bool behindTheGate = togo > kFinal * 0.6f && headingOff < 100.0f;
    wantHeading = headingOf(behindTheGate ? lineAhead(900.0f) - pos : gate - pos);
    wantClimb = holdHeight(kPatternHeight, below);
  }
  // Clear of the hills short of the airfield.
  if (togo > 1500.0f) {
    if (below < 80.0f) wantClimb = std::max(wantClimb, 10.0f);
    const float lookAhead = std::max(400.0f, jet.sp * 0.8f);
    if (clearance(engine, pos, nose, lookAhead, &self) < lookAhead) wantClimb = std::max(wantClimb, 30.0f);
  }
  steer(jet, wantHeading, wantClimb, controls);
}

}  // namespace game::autopilot
