/*
 * Turns a catalogue airframe into the player's jet under a given carrier. The model comes first,
 * since the hull box, the wreck mesh, the control surfaces, the missile rails and the cameras are
 * all taken from its parts. Hit points, smoke and flares follow, then the flight controller, which
 * is handed the surfaces and flames made earlier. The returned FramedJet points at objects in the
 * scene.
 */
#include "content/combat/player_jet.h"

#include "content/aircraft/control_surfaces.h"
#include "content/combat/effects.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/aircraft/flares_activation.h"
#include "game/aircraft/jet_controller1.h"
#include "game/hud/smoke_activator.h"

namespace content {

FramedJet buildFramedJet(engine::Scene& scene, const CombatLooksPtr& looks, engine::GameObject& carrier,
                         const AircraftSpec& spec, const FramedJetTuning& tuning) {
  FramedJet p;
  engine::GameObject& jet = buildAircraft(scene, spec, &carrier);
  jet.setTag("Player");
  p.jet = &jet;
  p.parts = aircraftParts(jet);
  if (p.parts.landingGear) p.parts.landingGear->setActive(false);
  const CruiseFlames flames = addCruiseFlames(scene, p.parts);

  // Its hull is what turret sights and enemy missiles find: a box tagged
  // "Player" on a body the physics carries along with the jet.
  engine::Bounds hull;
  // These bounds are in world space; the lines below bring two opposite corners into the jet's
  // space.
  if (p.parts.model)
    for (auto* r : p.parts.model->getComponentsInChildren<engine::MeshRenderer>()) hull.encapsulate(r->bounds());
  auto& box = jet.addComponent<engine::BoxCollider>();
  const glm::mat4 toJet = jet.transform().worldToLocal();
  // With no mesh to measure, the hull falls back to a box of 10 by 2 by 16.
  const glm::vec3 lo = hull.empty ? glm::vec3(-5, -1, -8) : glm::vec3(toJet * glm::vec4(hull.min, 1.0f));
  const glm::vec3 hi = hull.empty ? glm::vec3(5, 1, 8) : glm::vec3(toJet * glm::vec4(hull.max, 1.0f));
  // Turning can swap the corners, hence abs: for a jet facing backwards, x runs from 5 to -5, a
  // difference of -10 but a size of 10. The midpoint is unaffected. The floor of 0.5 keeps a thin
  // hull from becoming flat.
  box.size = glm::max(glm::abs(hi - lo), glm::vec3(0.5f));
  box.center = (hi + lo) * 0.5f;
  auto& body = jet.addComponent<engine::Rigidbody>();
  // The jet is moved by its carrier and controller, so the physics must not push it or pull it
  // down.
  body.isKinematic = true;
  body.useGravity = false;

  const engine::MeshPtr wreck = bakedMesh(p.parts.model ? *p.parts.model : jet, "player wreck");
  addHitPoints(jet, tuning.hitPoints, aircraftWreck(looks, wreck, carrier, tuning.carrierSpeed));
  auto& smoke = jet.addComponent<game::smokeActivator>();
  smoke.DamageSmoke = damageSmoke(scene, jet, {0, 0.4f, -5.0f});
  const FlareEmitters flares = flareEmitters(scene, jet, {0, -0.6f, -5.5f});
  auto& defence = jet.addComponent<game::FlaresActivation>();
  defence.Flares = *flares.burst;
  defence.Flares2 = *flares.trail;

  auto& fly = jet.addComponent<game::JetController1>();
  fly.UpperX = tuning.boxX;
  fly.LowerX = -tuning.boxX;
  fly.UpperY = tuning.boxY;
  fly.LowerY = -tuning.boxY;
  wireControlSurfaces(fly, p.parts);
  fly.EngineThrust = flames.flame;
  fly.EngineThrust2 = flames.flame2;

  auto& engineSound = jet.addComponent<engine::AudioSource>();
  engineSound.clip = jetEngineLoop();
  engineSound.loop = true;
  engineSound.volume = 0.55f;
  p.weapons = addPlayerWeapons(scene, looks, jet, p.parts);
  p.cameras = buildFlightCameras(scene, jet, p.parts, tuning.view);
  return p;
}

}  // namespace content
