/*
 * Turns the rows of kMissions into free-flight missions and registers each one as a list of build
 * stages. The stages share one FreeFlightBuild: the weapon looks and the HUD come first because
 * the jets are built from them, then the jets, then the enemies and ground targets, and last the
 * controller that ties HUD and jets together. Every catalogue aircraft is built asleep, and the
 * controller works out which one will fly so that the booster and the engine switch act on that
 * jet. Enemies and targets are placed from the terrain's height and scaled by the mission's
 * difficulty.
 */
#include "content/missions/second_campaign.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/aircraft/aircraft_builder.h"
#include "content/aircraft/free_flight_jet.h"
#include "content/combat/effects.h"
#include "content/combat/radio.h"
#include "content/combat/enemy_jets.h"
#include "content/combat/ground_targets.h"
#include "content/combat/weapons.h"
#include "content/hud/flight_cameras.h"
#include "content/hud/mission_hud.h"
#include "content/missions/mission_sky.h"
#include "content/scene_sounds.h"
#include "content/scenes/flighttest_combat.h"
#include "content/sounds.h"
#include "content/world/airfield.h"
#include "content/world/town.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "kit/motion_blur_effect.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "kit/radar_display.h"
#include "game/aircraft/booster.h"
#include "game/aircraft/engine_controller.h"
#include "game/aircraft/flares_activation.h"
#include "game/aircraft/flight_on_hit.h"
#include "game/aircraft/jet_controller.h"
#include "game/hangar/heliselector.h"
#include "game/hud/boresight.h"
#include "game/hud/camera_switch.h"
#include "game/hud/camera_zoom_pinch.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/gui.h"
#include "game/missions/timer.h"

namespace content {
namespace {

using engine::GameObject;

// Ground colours: meadow, forest, steep earth, rock, snow, water.
TerrainPalette palette(glm::vec3 meadow, glm::vec3 forest, glm::vec3 dirt, glm::vec3 rock, glm::vec3 snow,
                       glm::vec3 water) {
  // The fields are set by name because the arguments come in another order than the first
  // campaign's palettes, with dirt before rock and snow. All six are vec3, so a swapped pair still
  // compiles. The snow line is not a parameter and stays as TerrainPalette has it.
  TerrainPalette p;
  p.meadow = {meadow, 1};
  p.forest = {forest, 1};
  p.dirt = {dirt, 1};
  p.rock = {rock, 1};
  p.snow = {snow, 1};
  p.water = {water, 1};
  return p;
}

// The rows are positional, so their values must follow the struct's order. Only the last row gives
// the final flag; the others leave it out. If kSecondCampaignMissions grew without a new row here,
// the array would gain a blank mission that still got registered.
const std::array<FreeFlightMission, kSecondCampaignMissions> kMissions{{
    {"Scene1d", "COAST", 240.0f, 1, 1, 1, {-1400, 2600},
     sky({0.14f, 0.36f, 0.74f}, {0.74f, 0.84f, 0.93f}, {0.52f, 0.58f, 0.62f}, {0.74f, 0.84f, 0.93f},
         0.00020f, {-0.45f, 0.62f, 0.35f}, {1.0f, 0.96f, 0.86f}, {0.44f, 0.49f, 0.56f}),
     palette({0.38f, 0.55f, 0.26f}, {0.20f, 0.38f, 0.18f}, {0.62f, 0.56f, 0.40f}, {0.50f, 0.46f, 0.40f},
             {0.93f, 0.95f, 0.98f}, {0.12f, 0.38f, 0.52f}),
     260.0f, 900.0f, 31, 1200},
    {"Scene2d", "SEA", 230.0f, 2, 2, 1, {1600, 3200},
     sky({0.10f, 0.30f, 0.66f}, {0.66f, 0.78f, 0.88f}, {0.30f, 0.42f, 0.50f}, {0.66f, 0.78f, 0.88f},
         0.00018f, {0.30f, 0.55f, 0.50f}, {1.0f, 0.97f, 0.90f}, {0.40f, 0.47f, 0.56f}),
     palette({0.46f, 0.52f, 0.30f}, {0.26f, 0.40f, 0.22f}, {0.70f, 0.64f, 0.46f}, {0.44f, 0.42f, 0.40f},
             {0.92f, 0.94f, 0.96f}, {0.06f, 0.26f, 0.44f}),
     120.0f, 500.0f, 47, 700},
    {"Scene3d", "DESERT", 220.0f, 2, 3, 1, {-1800, 3400},
     sky({0.22f, 0.42f, 0.72f}, {0.90f, 0.82f, 0.66f}, {0.70f, 0.60f, 0.46f}, {0.90f, 0.82f, 0.66f},
         0.00024f, {0.50f, 0.75f, -0.20f}, {1.0f, 0.92f, 0.76f}, {0.52f, 0.48f, 0.42f}),
     palette({0.80f, 0.68f, 0.46f}, {0.72f, 0.58f, 0.38f}, {0.66f, 0.48f, 0.30f}, {0.58f, 0.42f, 0.30f},
             {0.86f, 0.78f, 0.62f}, {0.20f, 0.42f, 0.46f}),
     300.0f, 1000.0f, 59, 150},
    {"Scene4d", "MOUNTAINS", 240.0f, 3, 4, 2, {1900, 3600},
     sky({0.12f, 0.28f, 0.60f}, {0.70f, 0.76f, 0.84f}, {0.40f, 0.44f, 0.48f}, {0.70f, 0.76f, 0.84f},
         0.00022f, {-0.30f, 0.50f, 0.60f}, {1.0f, 0.94f, 0.84f}, {0.40f, 0.44f, 0.52f}),
     palette({0.30f, 0.46f, 0.24f}, {0.16f, 0.30f, 0.16f}, {0.44f, 0.38f, 0.30f}, {0.42f, 0.40f, 0.38f},
             {0.95f, 0.96f, 0.99f}, {0.14f, 0.30f, 0.40f}),
     420.0f, 1900.0f, 71, 1600},
    {"Scene5d", "SNOW", 220.0f, 4, 5, 2, {-1700, 3500},
     sky({0.36f, 0.48f, 0.66f}, {0.84f, 0.88f, 0.92f}, {0.70f, 0.74f, 0.78f}, {0.84f, 0.88f, 0.92f},
         0.00030f, {0.20f, 0.35f, 0.70f}, {0.95f, 0.96f, 1.0f}, {0.56f, 0.60f, 0.66f}),
     palette({0.90f, 0.92f, 0.95f}, {0.62f, 0.70f, 0.70f}, {0.70f, 0.72f, 0.76f}, {0.46f, 0.48f, 0.52f},
             {0.97f, 0.98f, 1.0f}, {0.30f, 0.40f, 0.48f}),
     340.0f, 1500.0f, 83, 900},
    {"Scene6d", "NIGHT", 240.0f, 5, 6, 3, {1500, 3800},
     sky({0.02f, 0.03f, 0.08f}, {0.12f, 0.12f, 0.20f}, {0.04f, 0.05f, 0.08f}, {0.12f, 0.12f, 0.20f},
         0.00028f, {-0.40f, 0.45f, 0.40f}, {0.50f, 0.56f, 0.80f}, {0.22f, 0.24f, 0.34f}),
     palette({0.18f, 0.26f, 0.18f}, {0.10f, 0.18f, 0.12f}, {0.26f, 0.24f, 0.20f}, {0.28f, 0.28f, 0.30f},
             {0.62f, 0.66f, 0.74f}, {0.05f, 0.10f, 0.18f}),
     280.0f, 1100.0f, 97, 1000, true},
}};

// Where the terrain dips below kSeaLevel this returns the water's surface, so targets and enemy
// rings are never set from the sea bed.
float groundAt(const TerrainSpec& t, float x, float z) { return std::max(terrainHeight(t, x, z), kSeaLevel); }

// Tyre smoke at a wheel, played on touchdown.
engine::ParticleSystem& tyreSmoke(engine::Scene& scene, GameObject& wheel) {
  // One puff is 60 per second for 0.4 seconds, about 24 particles, which fits under the cap of 40.
  // Since they live 1.2 seconds, a second puff soon after the first can reach the cap.
  auto& smoke = scene.createObject("Tyre smoke", &wheel).addComponent<engine::ParticleSystem>();
  smoke.playOnAwake = false;
  smoke.loop = false;
  // World space leaves the smoke where the wheel touched down; in local space it would travel
  // along with the jet.
  smoke.simulationSpace = engine::Space::World;
  smoke.duration = 0.4f;
  smoke.emissionRate = 60.0f;
  smoke.startLifetime = 1.2f;
  smoke.startSpeed = 2.0f;
  smoke.maxParticles = 40;
  smoke.startColor = {0.85f, 0.85f, 0.85f, 0.6f};
  smoke.sizeOverLifetime = {0.6f, 1.4f, 2.2f};
  smoke.colorOverLifetime = {{1, 1, 1, 0.6f}, {1, 1, 1, 0.0f}};
  return smoke;
}

// Plain pointers into the scene, which are good only while that scene exists. The plume may be
// null and is checked before use; the other three are used unchecked.
struct MissionJet {
  GameObject* object = nullptr;
  game::JetController* controller = nullptr;
  engine::Camera* chase = nullptr;
  engine::ParticleSystem* plume = nullptr;
};

// One aircraft of the catalogue, ready to fly the mission, built inactive.
MissionJet buildMissionJet(engine::Scene& scene, int catalogueIndex, const MissionHud& hud, const CombatLooksPtr& looks) {
  FreeFlightJet j = buildFreeFlightJet(scene, aircraftSpec(catalogueIndex), hud.flight, FlightTuning{});
  GameObject& jet = *j.object;

  auto& ground = jet.addComponent<game::FlightOnHit1>();
  ground.Tag = {"Scene"};
  ground.Damage = 100;
  ground.SoundOnHit = {bulletHit()};
  // A model may lack either wheel; its smoke is then simply not set.
  if (j.parts.leftWheel) ground.f1 = tyreSmoke(scene, *j.parts.leftWheel);
  if (j.parts.rightWheel) ground.f2 = tyreSmoke(scene, *j.parts.rightWheel);
  auto& screech = scene.createObject("Tyre screech", &jet).addComponent<engine::AudioSource>();
  screech.clip = tyreScreech();
  screech.playOnAwake = false;
  ground.TyreCreekSound = screech;

  // The wreck's mesh is baked from the model, or from the whole jet object when the parts name no
  // model.
  addHitPoints(jet, 600, aircraftWreck(looks, bakedMesh(j.parts.model ? *j.parts.model : jet, "player wreck")));
  jet.addComponent<game::smokeActivator>().DamageSmoke = damageSmoke(scene, jet, {0, 0.4f, -5.0f});
  const FlareEmitters flares = flareEmitters(scene, jet, {0, -0.6f, -5.5f});
  auto& defence = jet.addComponent<game::FlaresActivation>();
  defence.Flares = *flares.burst;
  defence.Flares2 = *flares.trail;

  armPlayer(scene, jet, j.parts, looks);
  addGuidedMissile(scene, looks, jet);

  const FlightCameras cams = buildFlightCameras(scene, jet, j.parts);
  cams.chase->gameObject().addComponent<game::CameraZoomPinch>().selectedCamera = *cams.chase;
  // The blur starts switched off. buildController later looks it up on this same camera object and
  // hands it to Booster1, so it has to stay on the chase camera.
  cams.chase->gameObject().addComponent<kit::MotionBlurEffect>().setEnabled(false);

  auto& radar = scene.createObject("Radar", &jet).addComponent<kit::RadarDisplay>();
  radar.tracks = {{"EnemyBase", {1.0f, 0.75f, 0.2f, 1.0f}}, {"EnemyJet", {1.0f, 0.25f, 0.2f, 1.0f}}};
  // Far enough to take in the most distant base in the table: (1500, 3800) lies about 4085 units
  // from the world's origin.
  radar.range = 5000.0f;
  // Between the read-outs and the engine switch, clear of the stick and the weapons.
  radar.centre = {0.08f, 0.298f};
  radar.radius = 0.09f;

  // Put to sleep only after everything is attached. heliselector wakes the chosen jet, so the
  // others must not be left active here.
  jet.setActive(false);
  return {&jet, j.controller, cams.chase, j.plume};
}

// Enemy jets circle over the land ahead of the runway, each on its own ring
// and height; a harder mission flies them faster, makes them tougher and
// gives their tail guns a harder answer.
void buildEnemies(engine::Scene& scene, const CombatLooksPtr& looks, const FreeFlightMission& m,
                  const TerrainSpec& terrain) {
  constexpr int kPoints = 16;
  // Difficulty 1 gives 105 units per second and difficulty 6 gives 155.
  const float speed = 95.0f + 10.0f * static_cast<float>(m.difficulty);
  EnemyJetTuning tuning;
  tuning.hitPoints = 40 + 15 * m.difficulty;
  // The time between decisions falls from 3.1 seconds at difficulty 1 to 1.6 at 6; the floor of
  // 1.5 only takes hold from 7 on.
  tuning.fixedTime = std::max(1.5f, 3.4f - 0.3f * static_cast<float>(m.difficulty));
  // Once hit, a jet's tail gun answers the jet on its tail, harder with the mission.
  tuning.gunDamage = 1 + m.difficulty / 2;
  // Runs from 0.34 seconds at difficulty 1 to 0.24 at 6. The damage above uses integer division,
  // so it goes 1, 2, 2, 3, 3, 4 over the same range.
  tuning.gunDelay = 0.36f - 0.02f * static_cast<float>(m.difficulty);
  for (int e = 0; e < m.enemyJets; ++e) {
    // Even jets circle on the negative x side and odd ones on the positive side; the sign also
    // sets the direction of flight further down.
    const float side = e % 2 == 0 ? -1.0f : 1.0f;
    // The rings step outwards in pairs and forwards one by one: the first four centres are (-500,
    // 1800), (500, 2700), (-850, 3600) and (850, 4500), as x and z.
    const glm::vec2 centre{side * (500.0f + 350.0f * static_cast<float>(e / 2)), 1800.0f + 900.0f * static_cast<float>(e)};
    const float radius = 1100.0f + 150.0f * static_cast<float>(e);
    // The first pass finds the highest ground under the ring, so the whole loop can be flown
    // level. Only the 16 points are sampled, so the clearance added afterwards also has to allow
    // for the ground between them.
    float top = 0.0f;
    for (int i = 0; i < kPoints; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
      top = std::max(top, groundAt(terrain, centre.x + radius * std::sin(a), centre.y + radius * std::cos(a)));
    }
    // Each further jet flies 60 units higher above its own ring's top: with ground at 200, the
    // first ring is at 580, and the second would be at 640.
    const float height = top + 380.0f + 60.0f * static_cast<float>(e);
    std::vector<glm::vec3> loop;
    for (int i = 0; i < kPoints; ++i) {
      // Multiplying by side mirrors the angle, so neighbouring jets circle in opposite directions.
      // The mirrored points are the same 16 that were sampled above.
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kPoints * side;
      loop.push_back({centre.x + radius * std::sin(a), height, centre.y + radius * std::cos(a)});
    }
    // Starting at the last point makes the first leg a full step to loop[0]; starting at loop[0]
    // would give a first leg of no length. The closing true is where the first campaign passes
    // false for paths that end.
    GameObject& carrier =
        buildPathCarrier(scene, "Enemy carrier " + std::to_string(e + 1), loop.back(), loop, speed, true);
    buildEnemyJet(scene, looks, e, carrier, speed, tuning);
  }
}

// The enemy base with its defences: anti-aircraft guns, and from the third
// mission missile sites; a patrol and a fuel depot.
void buildGroundTargets(engine::Scene& scene, const CombatLooksPtr& looks, const FreeFlightMission& m,
                        const TerrainSpec& terrain) {
  const glm::vec2 c = m.enemyBase;
  // Offsets are in x and z from the base, whose vec2 keeps z in its y. Each point takes its own
  // ground height, so the targets follow the slope.
  auto at = [&](float dx, float dz) { return glm::vec3(c.x + dx, groundAt(terrain, c.x + dx, c.y + dz), c.y + dz); };
  buildEnemyBase(scene, looks, at(0, 0) - glm::vec3(0, 1.5f, 0), 25.0f * static_cast<float>(m.difficulty));
  GameObject& zone = scene.createObject("Enemy base ground");  // what the bomb bay's ray counts as ground
  zone.setTag("ground");
  zone.transform().setPosition(at(0, 0) + glm::vec3(0, 0.5f, 0));
  // The box reaches 250 units each way from the base and, centred half a unit up, spans from the
  // ground height at the base's centre to one unit above it. It is flat, whatever the slope around
  // it.
  zone.addComponent<engine::BoxCollider>().size = {500, 1, 500};

  // Integer division again: one gun at difficulty 1, two at 2 and 3, four at 6. They are spaced
  // evenly on a ring of 260 units.
  const int guns = 1 + m.difficulty / 2;
  for (int g = 0; g < guns; ++g) {
    const float a = glm::two_pi<float>() * static_cast<float>(g) / static_cast<float>(guns);
    buildAntiAircraftGun(scene, looks, at(260.0f * std::cos(a), 260.0f * std::sin(a)));
  }
  // Below difficulty 3 the loop does not run. At 6 it places four sites at x offsets -420, -140,
  // 140 and 420, which is symmetric about the base; fewer sites fill the row from the negative
  // side.
  for (int s = 0; s < m.difficulty - 2; ++s) buildMissileSite(scene, looks, at(-420.0f + 280.0f * static_cast<float>(s), 420.0f));
  // A rectangle of 300 by 200 units that begins 300 units out on the negative z side, beyond the
  // ring of guns.
  buildPatrolVehicle(scene, looks, {at(-150, -300), at(150, -300), at(150, -500), at(-150, -500)});
  buildSpawner(scene, looks, at(360, -120));
}

void buildController(engine::Scene& scene, const FreeFlightMission& m, const MissionHud& hud,
                     const std::vector<MissionJet>& jets) {
  GameObject& controller = scene.createObject("GameController");
  // First, so the chosen jet is awake before anything looks for the "Player".
  auto& selector = controller.addComponent<game::heliselector>();
  // The order must match jets, because one saved index picks from both lists.
  for (const MissionJet& j : jets) selector.helis.emplace_back(*j.object);
  auto& mission = controller.addComponent<game::gui1>();
  mission.guidedMissileNum = m.guidedMissiles;
  controller.addComponent<game::Timer>().gameTime = m.gameTime;
  controller.addComponent<game::CameraSwitch>();
  wireFlightHudWeapons(controller, hud.flight);
  wireFlightControls(controller, hud.flight);

  // Whatever needs the one jet that flies gets the hangar's choice, as heliselector makes it.
  const int chosen = game::heliselector::chosen(scene.engine().subsystem<engine::PrefsStore>(),
                                                static_cast<int>(jets.size()));
  // Relies on chosen() returning an index below jets.size(), so the list must not be empty.
  const MissionJet& flying = jets[static_cast<std::size_t>(chosen)];
  auto& boost = controller.addComponent<game::Booster1>();
  boost.mb1 = flying.chase->gameObject().getComponent<kit::MotionBlurEffect>();
  auto& afterburner = scene.createObject("Afterburner", &controller).addComponent<engine::AudioSource>();
  afterburner.clip = afterburnerLoop();
  afterburner.loop = true;
  // The loop is set up silent; enabling the source is what makes it heard.
  afterburner.setEnabled(false);
  boost.BoosterSound = afterburner;
  if (hud.flight.crosshair) hud.flight.crosshair->addComponent<game::Boresight>();  // follows the chosen jet

  // The switch and its Button are used without a check, unlike the throttle and the crosshair, so
  // the HUD must provide both for this campaign.
  GameObject& engineSwitch = *hud.engineSwitch;
  auto& engineControl = engineSwitch.addComponent<game::EngineController>();
  engineControl.slider = hud.flight.throttle ? &hud.flight.throttle->gameObject() : nullptr;
  engineControl.Brake = hud.flight.brakes;
  engineControl.jc = flying.controller;
  if (flying.plume) engineControl.EngineThrust = flying.plume->gameObject();
  // The click handler keeps a Ref and tests it, so a click that comes after the component is gone
  // does nothing.
  const engine::Ref<game::EngineController> ec(engineControl);
  engineSwitch.getComponent<engine::Button>()->onClick = [ec] {
    if (ec) ec->Engine();
  };

  bindMissionHud(hud, controller);
}

}  // namespace

// The stages hold references to these rows, which is why the array itself is handed out and not a
// copy.
const std::array<FreeFlightMission, kSecondCampaignMissions>& secondCampaign() { return kMissions; }

namespace {

// Stages call this again instead of sharing one spec. It depends on the row alone, so the relief,
// the sea and the targets all work from the same terrain. Size and lowlandRise are not in the row
// and keep TerrainSpec's values.
TerrainSpec terrainOf(const FreeFlightMission& m) {
  TerrainSpec terrain;
  terrain.hillHeight = m.hillHeight;
  terrain.mountainHeight = m.mountainHeight;
  terrain.seed = m.seed;
  terrain.palette = m.ground;
  return terrain;
}

// What the later stages of one mission's build take from the earlier ones.
struct FreeFlightBuild {
  CombatLooksPtr looks;
  MissionHud hud;
  // In catalogue order, as buildController's index needs.
  std::vector<MissionJet> jets;
};

// The build in stages of a few milliseconds each (the terrain, the rest of the
// world, the HUD, the eleven jets, the fight, the radio and controller), so a
// background load spreads it over frames. The first stage starts the build
// afresh.
std::vector<engine::SceneBuilder> freeFlightStages(const FreeFlightMission& m) {
  // The stages run long after this function returns, so they share the state through a counted
  // pointer, while the row is captured by reference and must outlive them.
  auto b = std::make_shared<FreeFlightBuild>();
  std::vector<engine::SceneBuilder> stages{[&m, b](engine::Scene& scene) {
    *b = FreeFlightBuild{};
    engine::Environment& env = scene.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
    env = m.sky;
    // Has to follow the copy of the row's sky, which would overwrite it.
    env.closedFloor = seaFloor(terrainOf(m));
  }};
  for (engine::SceneBuilder& part : terrainStages(terrainOf(m))) stages.push_back(std::move(part));
  stages.insert(stages.end(), {
      [&m](engine::Scene& scene) {
        const TerrainSpec terrain = terrainOf(m);
        buildSea(scene, terrain);
        buildAirfield(scene, RunwaySpec{});
        if (m.trees > 0) scatterTrees(scene, terrain, m.trees, m.seed);
        // Our town beside the airfield, off the runway's approaches.
        buildTown(scene, terrain,
                  {.centre = {-1300, -900},
                   .radius = 360.0f,
                   .blocks = 36,
                   .tallest = 10.0f + 4.0f * static_cast<float>(m.difficulty),
                   .litWindows = m.night,
                   .seed = m.seed});
      },
      [&m, b](engine::Scene& scene) {
        b->looks = makeCombatLooks();
        b->hud = buildMissionHud(scene, {.campaign = Campaign::Second, .title = m.title});
      },
      [b](engine::Scene& scene) {
        // Needs the HUD and the looks from the stage before, since each jet is wired to both as it
        // is built.
        for (int i = 0; i < kAircraftCatalogueSize; ++i) b->jets.push_back(buildMissionJet(scene, i, b->hud, b->looks));
      },
      [&m, b](engine::Scene& scene) {
        const TerrainSpec terrain = terrainOf(m);
        buildEnemies(scene, b->looks, m, terrain);
        buildGroundTargets(scene, b->looks, m, terrain);

        // The completion marker over the runway's threshold: the win waits on it before the panel.
        const RunwaySpec runway;
        GameObject& marker = scene.createObject("Mission complete marker");
        marker.setTag("MissionComplete");
        // Half the runway's length back from its centre along z, and 40 units up.
        marker.transform().setPosition(
            {runway.centre.x, runway.centre.y + 40.0f, runway.centre.z - runway.length * 0.5f});
      },
      [&m, b](engine::Scene& scene) {
        // Once buildController has read the HUD and the jets, the shared state is emptied, so the
        // stages do not hold on to pointers into a scene that may later go away.
        buildRadio(scene);
        buildController(scene, m, b->hud, b->jets);
        followSoundVolume(scene);
        *b = FreeFlightBuild{};
      },
  });
  return stages;
}

}  // namespace

// Only the stage lists are made here; the mission's objects appear when its stages are run with a
// scene.
void registerSecondCampaign(engine::SceneCatalogue& catalogue) {
  for (const FreeFlightMission& m : kMissions) catalogue.add(m.scene, freeFlightStages(m));
}

}  // namespace content
