/*
 * Builds enemy jets and the carriers they ride on. buildEnemyJet takes a liveried spec, builds the
 * aircraft at the origin, bakes it into one mesh, hangs it under a carrier and then adds damage,
 * flares, an optional tail gun and the AI. The carrier supplies the travel along a path while the
 * jet itself only weaves in the carrier's space. buildPathCarrier makes such a carrier, and
 * circleLoop can supply its waypoints.
 */
#include "content/combat/enemy_jets.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/aircraft/aircraft_builder.h"
#include "content/combat/weapons.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/particle_system.h"
#include "game/aircraft/flares_activation.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/enemy_jet_ai.h"
#include "game/missions/hit_points.h"
#include "game/missions/return_fire.h"
#include "game/missions/turretfire.h"
#include "kit/projectile_launcher.h"
#include "kit/path_mover.h"

namespace content {
namespace {

using engine::GameObject;

glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const glm::vec4 kInsigniaRed = rgb(0.78f, 0.08f, 0.06f);
const glm::vec4 kInsigniaRim = rgb(0.06f, 0.06f, 0.07f);

struct Livery {
  int airframe;  // catalogue entry
  glm::vec4 body, accent;
  float camouflage;
};

const std::array<Livery, kEnemyLiveryCount> kLiveries{{
    {7, rgb(0.66f, 0.55f, 0.38f), rgb(0.70f, 0.12f, 0.09f), 0.35f},  // desert sand
    {3, rgb(0.22f, 0.23f, 0.25f), rgb(0.80f, 0.10f, 0.07f), 0.10f},  // charcoal
    {9, rgb(0.36f, 0.40f, 0.26f), rgb(0.72f, 0.12f, 0.09f), 0.35f},  // olive
    {1, rgb(0.42f, 0.13f, 0.12f), rgb(0.14f, 0.14f, 0.15f), 0.18f},  // maroon
}};

// A red diamond in a black rim on top of each wing, where the pilot chasing it sees it.
void addInsignia(engine::Scene& scene, const AircraftSpec& spec, GameObject& airframe, const CombatLooks& looks) {
  engine::MeshBuilder mb;
  // The mark sits at 60% of the half span, in the middle of the chord there. A root chord of 4 and
  // a tip chord of 2 give 4 - 2 * 0.6 = 2.8, hence a size of 0.55 * 2.8 = 1.54. Sweep moves it
  // back, dihedral raises it, and 0.09 lifts it clear of the wing.
  const float halfSpan = 0.5f * spec.wingSpan;
  const float rootLead = spec.wingZ + 0.5f * spec.rootChord;
  const float f = 0.6f;
  const float x = f * halfSpan;
  const float chord = spec.rootChord + (spec.tipChord - spec.rootChord) * f;
  const float z = rootLead - x * std::tan(spec.sweep * engine::kDeg2Rad) - 0.5f * chord;
  const float y = spec.wingY + x * std::tan(spec.dihedral * engine::kDeg2Rad) + 0.09f;
  const float size = std::clamp(0.55f * chord, 0.6f, 1.6f);
  for (const float side : {1.0f, -1.0f}) {
    // The sign flips with the side so that each mark lies flat on its own wing.
    const float roll = -side * spec.dihedral;
    mb.color(kInsigniaRim).box({size, 0.02f, size}, engine::trs({side * x, y, z}, {0, 45, roll}));
    // The red top ends at y + 0.025 and the rim's at y + 0.01, so the two faces never share a
    // plane and flicker.
    mb.color(kInsigniaRed).box({size * 0.7f, 0.03f, size * 0.7f}, engine::trs({side * x, y + 0.01f, z}, {0, 45, roll}));
  }
  GameObject& marks = scene.createObject("Insignia", &airframe);
  marks.addComponent<engine::MeshRenderer>(mb.build(spec.id + " insignia"), looks.painted);
}

// Behind the tail, clear of the hull's box so its sight ray starts outside it.
void addTailGun(engine::Scene& scene, const CombatLooksPtr& looks, GameObject& jet, const AircraftSpec& spec,
                const EnemyJetTuning& tuning) {
  GameObject& head = scene.createObject("Tail gun", &jet);
  head.transform().setLocalPosition({0, 0.3f, -0.5f * spec.length - 3.0f});
  head.transform().setLocalEulerAngles({0, 180, 0});
  auto& gun = head.addComponent<kit::ProjectileLauncher>();
  gun.unlimited = true;
  gun.owner = jet;
  gun.muzzles.emplace_back(&head);
  armEnemyCannon(gun, looks, tuning.gunDamage, 1.6f, 0.35f);
  auto& aim = head.addComponent<game::Turretfire>();
  aim.Range = tuning.gunRange;
  aim.weapon = gun;
  aim.delay = tuning.gunDelay;
  // Without this option the gun is live from the start. Otherwise ReturnFire needs the jet's
  // HitPoints, so those must be added before this function is called.
  if (!tuning.gunAnswersFire) return;
  aim.setEnabled(false);  // until the jet is hit
  auto& wake = jet.addComponent<game::ReturnFire>();
  wake.defended = jet.getComponent<game::HitPoints>();
  wake.gun = aim;
}

// A hull's coarser copies: the side of the grid's cubes and the distance
// from which each is drawn (a 0.5 m cube is under a pixel from 600 m).
struct HullLevel {
  float cell, fromDistance;
};
// Nearest first. Cell size over distance stays about equal (0.5 / 600 and 1.2 / 1500 are both near
// 0.0008), so the coarser copy looks no rougher when it takes over.
constexpr HullLevel kFarHulls[] = {{0.5f, 600.0f}, {1.2f, 1500.0f}};

}  // namespace

AircraftSpec enemyAircraftSpec(int index) {
  // The double remainder wraps any index, negative ones too: with four liveries, 5 gives 1, and -1
  // gives -1 + 4 = 3.
  const Livery& l =
      kLiveries[static_cast<std::size_t>(((index % kEnemyLiveryCount) + kEnemyLiveryCount) % kEnemyLiveryCount)];
  AircraftSpec spec = aircraftSpec(l.airframe);
  spec.id = "Enemy " + spec.id;
  spec.bodyColor = l.body;
  spec.accentColor = l.accent;
  spec.camouflage = l.camouflage;
  return spec;
}

EnemyJet buildEnemyJet(engine::Scene& scene, const CombatLooksPtr& looks, int index, GameObject& carrier,
                       float carrierSpeed, const EnemyJetTuning& tuning) {
  const AircraftSpec spec = enemyAircraftSpec(index);
  GameObject& jet = buildAircraft(scene, spec);
  jet.setTag("EnemyJet");
  const AircraftParts parts = aircraftParts(jet);
  // Must come before the baking below, which replaces every renderer under the model, insignia
  // included.
  if (parts.model) addInsignia(scene, spec, *parts.model, *looks);
  if (parts.landingGear) parts.landingGear->setActive(false);  // in flight, wheels up
  addCruiseFlames(scene, parts);

  // Measured at the origin, unturned; then put in its carrier.
  addHullCollider(jet);
  // Its surfaces never move on their own: one baked mesh draws the whole
  // airframe (the roll animator turns the model that carries it).
  GameObject& model = parts.model ? *parts.model : jet;
  const engine::MeshPtr hull = bakedMesh(model, spec.id + " hull");
  // This has to run before the "Hull" object is created, since that is also a child of the model
  // and would be switched off with the rest.
  for (auto* r : model.getComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(false);
  auto& drawn = scene.createObject("Hull", &model).addComponent<engine::MeshRenderer>(hull, looks->painted);
  // A level for which no simplified mesh comes back is left out, and the previous one stays in
  // use.
  for (const HullLevel& level : kFarHulls)
    if (engine::MeshPtr far = engine::simplifiedMesh(*hull, level.cell, spec.id + " far hull"))
      drawn.lods.push_back({std::move(far), level.fromDistance});
  // The false keeps the local transform instead of the world one. The jet then starts in the
  // middle of its weave box: limits of -20 and 60 give x = 20.
  jet.transform().setParent(&carrier.transform(), false);
  jet.transform().setLocalPosition({0.5f * (tuning.lowerX + tuning.upperX), 0.5f * (tuning.lowerY + tuning.upperY), 0});
  // Moved by its weave and its carrier, never pushed: the physics follows it.
  auto& body = jet.addComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;

  EnemyJet e;
  e.jet = &jet;
  // The wreck shares the baked hull. carrierSpeed should match the speed given to the carrier, or
  // the wreck will break away faster or slower than the jet flew.
  addHitPoints(jet, tuning.hitPoints, aircraftWreck(looks, hull, carrier, carrierSpeed));
  jet.addComponent<game::smokeActivator>().DamageSmoke = damageSmoke(scene, jet, {0, 0.4f, -0.3f * spec.length});
  e.flares = flareEmitters(scene, jet, {0, -0.5f, -0.35f * spec.length});
  auto& defence = jet.addComponent<game::FlaresActivation>();
  defence.Flares = *e.flares.burst;
  defence.Flares2 = *e.flares.trail;
  // Zero damage means no gun at all. The call stays below addHitPoints because the gun may look
  // those up.
  if (tuning.gunDamage > 0) addTailGun(scene, looks, jet, spec, tuning);

  auto& ai = jet.addComponent<game::EnemyJetAI>();
  ai.UpperX = tuning.upperX;
  ai.LowerX = tuning.lowerX;
  ai.UpperY = tuning.upperY;
  ai.LowerY = tuning.lowerY;
  ai.FixedTime = tuning.fixedTime;
  ai.RandomTime = tuning.randomTime;
  if (parts.model) ai.jet = parts.model->getComponent<engine::Animator>();
  return e;
}

GameObject& buildPathCarrier(engine::Scene& scene, const std::string& name, const glm::vec3& start,
                             const std::vector<glm::vec3>& waypoints, float speed, bool loop) {
  GameObject& carrier = scene.createObject(name);
  carrier.transform().setPosition(start);
  // A first waypoint at the start gives no direction to face, so the carrier then keeps its
  // default heading.
  if (!waypoints.empty() && glm::length(waypoints.front() - start) > 1e-3f)
    carrier.transform().setForward(waypoints.front() - start);
  auto& mover = carrier.addComponent<kit::PathMover>();
  mover.waypoints = waypoints;
  mover.speed = speed;
  mover.loop = loop;
  return carrier;
}

// Starts at +z and goes towards +x: four points give (0, r), (r, 0), (0, -r), (-r, 0) in x and z
// around the centre. The first point is not repeated, so the path closes only with a looping
// mover. Zero or fewer points give an empty list.
std::vector<glm::vec3> circleLoop(const glm::vec3& centre, float radius, int points) {
  std::vector<glm::vec3> loop;
  for (int i = 0; i < points; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(points);
    loop.push_back(centre + glm::vec3(radius * std::sin(a), 0.0f, radius * std::cos(a)));
  }
  return loop;
}

}  // namespace content
