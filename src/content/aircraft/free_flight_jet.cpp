#include "content/aircraft/free_flight_jet.h"

#include <algorithm>
#include <limits>

#include "content/hud/flight_hud.h"
#include "content/hud/hud_builders.h"
#include "content/sounds.h"
#include "content/aircraft/control_surfaces.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/aircraft/brake_landing.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/flight_keys.h"

namespace content {
namespace {

using engine::GameObject;

// The lowest point of the wheels' meshes below the aircraft's origin, and each wheel's radius.
struct WheelFit {
  float bottom = 0.0f;
  float radius = 0.5f;
};

WheelFit fitWheel(GameObject& wheel, const glm::vec3& origin) {
  WheelFit fit;
  float lowest = std::numeric_limits<float>::max();
  for (auto* r : wheel.getComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Bounds b = r->bounds();
    if (b.empty) continue;
    lowest = std::min(lowest, b.min.y - origin.y);
    fit.radius = std::max(0.2f, b.extents().y);
  }
  fit.bottom = lowest == std::numeric_limits<float>::max() ? -1.5f : lowest;
  return fit;
}

// Body and wheel colliders, and the rigid body the flight model damps.
void addPhysics(GameObject& jet, const AircraftParts& parts) {
  auto& body = jet.addComponent<engine::Rigidbody>();
  body.mass = 12000.0f;
  body.drag = 0.5f;
  body.freezeRotation = true;

  engine::Bounds hull;
  if (parts.model)
    for (auto* r : parts.model->getComponentsInChildren<engine::MeshRenderer>(true)) hull.encapsulate(r->bounds());
  const glm::vec3 origin = jet.transform().position();
  float lowestWheel = 0.0f;
  for (GameObject* wheel : {parts.frontWheel, parts.rightWheel, parts.leftWheel}) {
    if (!wheel) continue;
    const WheelFit fit = fitWheel(*wheel, origin);
    auto& tyre = wheel->addComponent<engine::SphereCollider>();
    tyre.tag = "Tires";
    tyre.radius = fit.radius;
    lowestWheel = std::min(lowestWheel, fit.bottom);
  }
  // The fuselage box stays clear of the ground while the wheels carry the jet.
  auto& hullBox = jet.addComponent<engine::BoxCollider>();
  hullBox.tag = "Player";
  if (!hull.empty) {
    const float floorY = lowestWheel + 1.0f;  // relative to the origin, like the hull below
    const glm::vec3 lo{hull.min.x - origin.x, std::max(hull.min.y - origin.y, floorY), hull.min.z - origin.z};
    const glm::vec3 hi = hull.max - origin;
    hullBox.size = glm::max(hi - lo, glm::vec3(0.5f));
    hullBox.center = (hi + lo) * 0.5f;
  } else {
    hullBox.size = {10, 2, 16};
  }
}

// The engine plume. The flight model streams the particles along local -z,
// so the emitter is turned to face the jet's forward axis whatever way the
// exhaust mount faces; particles then stream backwards. Its start size (8..14
// with the throttle) is shrunk by the size ramp to a flame about the nozzle's
// width. The stream is drawn as one flame, so the chase camera right behind
// it blends each pixel once or twice rather than under some ten spots.
engine::ParticleSystem* addPlume(engine::Scene& scene, GameObject& jet, GameObject* exhaust) {
  if (!exhaust) return nullptr;
  GameObject& plumeObject = scene.createObject("Plume", exhaust);
  plumeObject.transform().setRotation(jet.transform().rotation());
  auto& plume = plumeObject.addComponent<engine::ParticleSystem>();
  plume.emissionRate = 90.0f;
  plume.startLifetime = 0.3f;
  plume.startSpeed = 0.0f;
  plume.coneRadius = 0.15f;
  plume.coneAngle = 4.0f;
  plume.maxParticles = 64;
  plume.shape = engine::ParticleShape::Flame;
  plume.startColor = {1.0f, 0.80f, 0.55f, 0.5f};
  plume.sizeOverLifetime = {0.085f, 0.075f, 0.055f, 0.03f};
  plume.colorOverLifetime = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.25f, 0.6f}, {0.5f, 0.18f, 0.08f, 0.0f}};
  return &plume;
}

}  // namespace

FreeFlightJet buildFreeFlightJet(engine::Scene& scene, const AircraftSpec& spec, const FlightHud& hud,
                                 const FlightTuning& tune) {
  FreeFlightJet p;
  GameObject& jet = buildAircraft(scene, spec);
  jet.setTag("Player");
  p.object = &jet;
  p.parts = aircraftParts(jet);

  // Stand on the wheels at the runway's south end, facing down the runway.
  jet.transform().setPosition({0, 0, tune.runwayStartZ});
  float lowest = -1.5f;
  for (GameObject* wheel : {p.parts.frontWheel, p.parts.rightWheel, p.parts.leftWheel})
    if (wheel) lowest = std::min(lowest, fitWheel(*wheel, jet.transform().position()).bottom);
  jet.transform().setPosition({0, -lowest + 0.02f, tune.runwayStartZ});

  addPhysics(jet, p.parts);
  p.plume = addPlume(scene, jet, p.parts.exhaust);
  p.plume2 = addPlume(scene, jet, p.parts.exhaust2);

  auto& engineSound = jet.addComponent<engine::AudioSource>();
  engineSound.clip = jetEngineLoop();
  engineSound.loop = true;
  engineSound.volume = 0.7f;
  engineSound.spatialBlend = 0.0f;

  auto& gearSound = scene.createObject("Gear motor", &jet).addComponent<engine::AudioSource>();
  gearSound.clip = landingGearMotor();
  gearSound.playOnAwake = false;
  gearSound.volume = 0.8f;

  auto& jc = jet.addComponent<game::JetController>();
  jc.UpperY = tune.upperY;
  jc.speedmax = tune.speedmax;
  jc.sp = tune.startSpeed;
  jc.AirStart = false;
  wireControlSurfaces(jc, p.parts);
  jc.joystick = hud.joystick;
  jc.Brks = hud.brakes;
  jc.EngineThrust = p.plume;
  jc.EngineThrust2 = p.plume2;
  jc.Ftire = p.parts.frontWheel;
  jc.Rtire = p.parts.rightWheel;
  jc.Ltire = p.parts.leftWheel;
  jc.LandGear = p.parts.landingGear;
  jc.LandGearButton = hud.gearButton;
  jc.LGtext = hud.gearLabel;
  jc.LandingGearSound = gearSound;
  jc.Throtle = hud.throttle;
  jc.FireButton = hud.fireButton;
  jc.Boost = hud.boostButton;
  p.controller = &jc;
  return p;
}

void wireFlightControls(GameObject& controller, const FlightHud& hud) {
  auto& handlers = controller.addComponent<game::brakeLanding>();
  controller.addComponent<game::FlightKeys>().throttle = hud.throttle;
  const engine::Ref<game::brakeLanding> h(handlers);
  if (auto* gear = hud.gearButton ? hud.gearButton->getComponent<engine::Button>() : nullptr)
    gear->onClick = [h] {
      if (h) h->LandingMechanism();
    };
  if (hud.brakes) bindHold(*hud.brakes, [h] { if (h) h->StartBrake(); }, [h] { if (h) h->StopBrake(); });
}

}  // namespace content
