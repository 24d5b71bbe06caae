/*
 * Assembles the free-flight range in one pass: buildFlightTest lays the world, then the HUD, the
 * jet, its cameras, the controller and last the targets and the enemy. The order follows the data,
 * since the jet is built from the HUD's parts and the combat looks, and the cameras and controller
 * need the finished jet. One terrain spec and one looks pointer are shared, so the targets stand
 * on the same ground as the jet. prepareFlightTest does part of that work ahead of the build.
 */
#include "content/scenes/flighttest.h"

#include "content/aircraft/aircraft_builder.h"
#include "content/hud/flight_cameras.h"
#include "content/hud/flight_hud.h"
#include "content/scene_sounds.h"
#include "content/sounds.h"
#include "content/scenes/flighttest_combat.h"
#include "content/scenes/range_world.h"
#include "content/world/terrain.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/ui/button.h"
#include "game/aircraft/crash_reset.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/boresight.h"
#include "game/hud/camera_switch.h"
#include "game/hud/camera_zoom_pinch.h"
#include "game/hud/flight_readout.h"

namespace content {
namespace {

using engine::GameObject;

engine::Environment flightTestSky() {
  return {
      .skyTop = {0.14f, 0.33f, 0.70f},
      .skyHorizon = {0.72f, 0.82f, 0.92f},
      .skyGround = {0.52f, 0.57f, 0.60f},
      .fogMode = engine::FogMode::Exponential,
      .fogColor = {0.72f, 0.81f, 0.90f},
      .fogDensity = 0.00022f,
      .sunDirection = {-0.45f, 0.60f, 0.35f},
      .sunColor = {1.0f, 0.95f, 0.85f},
      .ambient = {0.42f, 0.47f, 0.55f},
  };
}

FreeFlightJet buildPlayer(engine::Scene& scene, const FlightHud& hud, const FlightTuning& tune,
                          const CombatLooksPtr& looks) {
  // The HUD must exist before this call, and the weapons go on after the airframe because they
  // need its parts.
  FreeFlightJet p = buildFreeFlightJet(scene, aircraftSpec(0), hud, tune);
  p.object->addComponent<game::CrashReset>().message = hud.crashMessage;
  armPlayer(scene, *p.object, p.parts, looks);
  return p;
}

void buildCameras(engine::Scene& scene, const FreeFlightJet& jet) {
  // Strong steering backs the chase camera off to -20.
  const FlightCameras cams = buildFlightCameras(scene, *jet.object, jet.parts);
  cams.chase->gameObject().addComponent<game::CameraZoomPinch>().selectedCamera = *cams.chase;
}

void buildController(engine::Scene& scene, const FlightHud& hud, const FreeFlightJet& jet) {
  GameObject& controller = scene.createObject("GameController");
  auto& view = controller.addComponent<game::CameraSwitch>();
  view.CrossHairCam = hud.crosshairCamera;
  wireFlightControls(controller, hud);
  auto& readout = controller.addComponent<game::FlightReadout>();
  readout.jet = jet.controller;
  readout.speed = hud.speedText;
  readout.height = hud.heightText;

  // The click callback outlives this function, so it keeps its own Ref and tests it before each
  // use.
  const engine::Ref<game::CameraSwitch> v(view);
  hud.cockpitButton->getComponent<engine::Button>()->onClick = [v] {
    if (v) v->CockPitView();
  };
  hud.crosshair->addComponent<game::Boresight>().aircraft = *jet.object;
  wireFlightHudWeapons(controller, hud);
}

}  // namespace

void buildFlightTest(engine::Scene& scene) {
  const FlightTuning tune;
  // Left at its defaults on purpose of matching prepareFlightTest, which prepares TerrainSpec{};
  // change one and the other must follow, or the prepared meshes belong to different ground.
  TerrainSpec terrain;
  buildRangeWorld(scene, terrain, flightTestSky(), 11);

  const FlightHud hud = buildFlightHud(scene);
  const CombatLooksPtr looks = makeCombatLooks();
  const FreeFlightJet jet = buildPlayer(scene, hud, tune, looks);
  buildCameras(scene, jet);
  buildController(scene, hud, jet);
  buildRangeTargets(scene, terrain, looks);
  buildCirclingEnemy(scene, looks);
  followSoundVolume(scene);
}

void prepareFlightTest() {
  prepareTerrainMeshes(TerrainSpec{});
  paintFlightHud();
  // The results are dropped: asking for a sound here is enough to have it ready for the build.
  for (const SoundId id : {SoundId::JetEngine, SoundId::LandingGearMotor, SoundId::GunShot, SoundId::MissileLaunch,
                           SoundId::BulletHit})
    sound(id);
}

}  // namespace content
