/*
 * Assembles an airborne dogfight over the shared range world. One terrain spec and one set of
 * looks pass through the builders, so targets are placed by the same ground the world is built
 * from. The jet is made before the cameras, which need it to follow; enemy jets and ground targets
 * come next, and their scores are attached to whatever holds their hit points. The tag put on the
 * patrol and the defences is also added to the jet's marker list, which links two builders that
 * otherwise share no state. Sound levels are hooked up last.
 */
#include "content/scenes/arcade.h"

#include <algorithm>
#include <vector>

#include "content/aircraft/aircraft_builder.h"
#include "content/combat/combat_looks.h"
#include "content/combat/effects.h"
#include "content/combat/enemy_jets.h"
#include "content/combat/ground_targets.h"
#include "content/combat/weapons.h"
#include "content/hud/arcade_overlay.h"
#include "content/hud/flight_cameras.h"
#include "content/scene_sounds.h"
#include "content/scenes/flighttest_combat.h"
#include "content/scenes/range_world.h"
#include "content/sounds.h"
#include "content/world/terrain.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/aircraft/player_controller.h"
#include "game/aircraft/tiger_rotor_rotation.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "game/missions/hit_points.h"
#include "kit/flight_physics.h"
#include "kit/target_markers.h"
#include "kit/view_cameras.h"
#include "kit/weapon_selector.h"

namespace content {
namespace {

using engine::GameObject;

// The patrol and the ground defences: not "Enemy", which the depot's spawner counts.
constexpr const char* kGroundTargetTag = "GroundTarget";

// The fog colour nearly matches the horizon, so far ground fades into the sky without a hard edge.
// At a density of 0.00018, exponential fog leaves about e^-0.9, or 41%, of a colour at 5000 units.
engine::Environment arcadeSky() {
  return {
      .skyTop = {0.10f, 0.27f, 0.62f},
      .skyHorizon = {0.80f, 0.86f, 0.93f},  // a clear, bright midday
      .skyGround = {0.50f, 0.56f, 0.58f},
      .fogMode = engine::FogMode::Exponential,
      .fogColor = {0.78f, 0.85f, 0.92f},
      .fogDensity = 0.00018f,
      .sunDirection = {0.30f, 0.78f, 0.25f},
      .sunColor = {1.0f, 0.97f, 0.90f},
      .ambient = {0.45f, 0.49f, 0.56f},
  };
}

// The kill of what carries these hit points (on it or below it) scores.
void scoreKills(GameObject& target, int score) {
  // The object itself is tried first, then its children. If neither has hit points, the score
  // component still lands on the target.
  GameObject* holder = &target;
  if (!target.getComponent<game::HitPoints>())
    if (auto* below = target.getComponentInChildren<game::HitPoints>()) holder = &below->gameObject();
  holder->addComponent<game::ScoreOnDead>().score = score;
}

// The parts are looked up once and then feed the gear, flames, weapons and cockpit view. Placement
// waits until the end because the hull is measured first; moving it up would upset the collider
// and the baked mesh.
GameObject& buildPlayerJet(engine::Scene& scene, const CombatLooksPtr& looks, const TerrainSpec& terrain) {
  GameObject& jet = buildAircraft(scene, aircraftSpec(0));
  jet.setTag("Player");
  const AircraftParts parts = aircraftParts(jet);
  if (parts.landingGear) parts.landingGear->setActive(false);  // airborne from the start
  addCruiseFlames(scene, parts);
  // Measured at the origin, unturned, before the jet is placed.
  addHullCollider(jet);
  // The wreck left on death reuses this mesh. It is baked from the model part alone when there is
  // one, otherwise from the whole jet.
  const engine::MeshPtr hull = bakedMesh(parts.model ? *parts.model : jet, "Arcade jet hull");
  const PlayerWeapons weapons = addPlayerWeapons(scene, looks, jet, parts, {.gunRounds = 250, .missiles = 8});
  weapons.missiles->hideMarkers = {};  // no mission here: the lock-on markers hide only while paused

  // The flight moves it, never the physics, which follows it.
  auto& body = jet.addComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& hp = jet.addComponent<game::HitPoints>();
  hp.hitPoints = Arcade::playerHitPoints;
  hp.hitSounds = {bulletHit()};
  hp.deathEffect = aircraftWreck(looks, hull);
  jet.addComponent<game::GameOverOnDead>();
  jet.addComponent<game::smokeActivator>().DamageSmoke = damageSmoke(scene, jet, {0, 0.4f, -4.0f});

  auto& engineSound = jet.addComponent<engine::AudioSource>();
  engineSound.clip = jetEngineLoop();
  engineSound.loop = true;
  engineSound.volume = 0.6f;
  // Not placed in space, so the engine sounds equally loud however far the listening camera hangs
  // behind the jet.
  engineSound.spatialBlend = 0.0f;

  jet.addComponent<kit::FlightPhysics>();
  auto& selector = jet.addComponent<kit::WeaponSelector>();
  selector.weapons = {{.launcher = weapons.gun, .icon = gunIcon(), .name = "Gun"},
                      {.launcher = weapons.missiles, .icon = missileIcon(), .name = "Missiles"}};
  auto& markers = jet.addComponent<kit::TargetMarkers>();
  // Appended rather than assigned, so tags already in the list stay. Without it the patrol, the
  // gun and the missile site would go unmarked.
  markers.targetTags.push_back(kGroundTargetTag);
  markers.cockpitCamera = buildCockpitCamera(scene, jet, parts).gameObject();
  jet.addComponent<game::PlayerController>();
  jet.addComponent<game::PlayerManager>();

  // Ground below zero counts as zero: a hollow of -12 under the start still gives a height of 320,
  // not 308.
  const float ground = terrainHeight(terrain, 0.0f, Arcade::startZ);
  jet.transform().setPosition({0.0f, std::max(ground, 0.0f) + Arcade::startHeight, Arcade::startZ});
  return jet;
}

// Both chase views share this lens and these clip planes; only the offset and the look-ahead
// differ, so a change here alters both.
engine::Camera& chaseCamera(engine::Scene& scene, const char* name, GameObject& jet, const glm::vec3& offset,
                            float lookAhead) {
  GameObject& object = scene.createObject(name);
  auto& camera = object.addComponent<engine::Camera>();
  camera.fieldOfView = 62;
  camera.nearClip = 0.5f;
  camera.farClip = 20000;
  auto& follow = object.addComponent<kit::FollowCamera>();
  follow.target = jet;
  follow.offset = offset;
  follow.lookAhead = lookAhead;
  return camera;
}

// Made after the jet, so the chase views follow the pose of the frame's flight.
void buildViews(engine::Scene& scene, GameObject& jet) {
  engine::Camera& chase = chaseCamera(scene, "Main Camera", jet, {0.0f, 3.4f, -16.0f}, 40.0f);
  // The tag and the listener go to this view alone. The wide camera gets neither, which avoids a
  // second pair of ears.
  chase.gameObject().setTag("MainCamera");
  chase.gameObject().addComponent<engine::AudioListener>();
  engine::Camera& wide = chaseCamera(scene, "Wide camera", jet, {0.0f, 16.0f, -62.0f}, 80.0f);
  auto& views = scene.createObject("View cameras").addComponent<kit::ViewCameras>();
  views.cameras = {chase, wide};  // the cockpit joins through PlayerManager
}

// Each ring yields a loop of points, a carrier that flies it and a jet riding on the carrier.
// Carrier and jet are given the same speed constant, so they cannot drift apart when it is tuned.
void buildEnemyJets(engine::Scene& scene, const CombatLooksPtr& looks) {
  constexpr float kSpeed = 105.0f;
  // At 3 points a hit, the player's 400 last until the 134th hit, since 133 hits take only 399.
  // With 0.4 seconds between rounds that is about 53 seconds of unbroken hits from one gun.
  const EnemyJetTuning tuning{.gunDamage = Arcade::enemyGunDamage,
                              .gunDelay = Arcade::enemyGunDelay,
                              .gunRange = Arcade::enemyGunRange,
                              .gunAnswersFire = false};
  // The first comes head-on over the airfield soon after the start; the others circle further off.
  const struct {
    // The first ring's easternmost point is at x = -1500 + 1500 = 0, the line the player flies
    // north along, so a clockwise flight comes south down it towards the player.
    glm::vec3 centre;
    float radius;
    int start;  // the loop's point (of 16, clockwise from north) it starts at
  } rings[] = {{{-1500.0f, 480.0f, 1200.0f}, 1500.0f, 2},
               {{900.0f, 420.0f, 3400.0f}, 1000.0f, 5},
               {{-1300.0f, 780.0f, 500.0f}, 1900.0f, 10}};
  int index = 0;
  for (const auto& ring : rings) {
    // The path starts after its last point: turned so that the start is last.
    std::vector<glm::vec3> loop = circleLoop(ring.centre, ring.radius);
    // With 16 points and start 2, point 3 moves to the front and point 2 ends up last. For start
    // 15 the remainder is 0, so nothing moves and point 15 is already last.
    std::rotate(loop.begin(), loop.begin() + (ring.start + 1) % static_cast<int>(loop.size()), loop.end());
    const std::string n = std::to_string(index + 1);
    GameObject& carrier = buildPathCarrier(scene, "Enemy carrier " + n, loop.back(), loop, kSpeed, true);
    scoreKills(*buildEnemyJet(scene, looks, index, carrier, kSpeed, tuning).jet, Arcade::enemyJetScore);
    ++index;
  }
}

void buildGroundTargets(engine::Scene& scene, const CombatLooksPtr& looks, const TerrainSpec& terrain) {
  buildRangeTargets(scene, terrain, looks);
  // The buildings are found by tag rather than returned, so the range targets must be built before
  // this search.
  for (GameObject* building : scene.findAllWithTag("EnemyBase")) scoreKills(*building, Arcade::buildingScore);
  // Heights below zero are lifted to zero, the same rule the player's start uses.
  const auto onGround = [&](float x, float z) { return glm::vec3(x, std::max(terrainHeight(terrain, x, z), 0.0f), z); };
  const glm::vec2 base = kEnemyBase;
  // The patrol and the defences are scored and marked like the base's buildings.
  const auto target = [](GameObject& t, int score) {
    // Takes the place of any tag the builder set, and must match the one the jet's markers look
    // for.
    t.setTag(kGroundTargetTag);
    scoreKills(t, score);
  };
  // The four corners run clockwise round a rectangle 160 wide and 500 long, east of the base.
  // Listing them out of order would send the vehicle across the diagonal.
  target(buildPatrolVehicle(scene, looks,
                            {onGround(base.x + 260, base.y - 300), onGround(base.x + 260, base.y + 200),
                             onGround(base.x + 420, base.y + 200), onGround(base.x + 420, base.y - 300)}),
         Arcade::vehicleScore);
  // South of the base, on the side the player arrives from; the missile site covers the north.
  target(buildAntiAircraftGun(scene, looks, onGround(base.x + 350, base.y - 700)), Arcade::turretScore);
  target(buildMissileSite(scene, looks, onGround(base.x - 300, base.y + 600)), Arcade::turretScore);
}

// The range's own radar beside the runway, its antenna sweeping round.
void buildRangeRadar(engine::Scene& scene, const CombatLooksPtr& looks) {
  GameObject& mast = scene.createObject("Range radar");
  mast.transform().setPosition({150.0f, 0.0f, -900.0f});
  engine::MeshBuilder m;
  m.color({0.55f, 0.57f, 0.60f, 1.0f}).taperedCylinder(1.4f, 0.7f, 14.0f, 8);
  // The box is 3 high and centred at 1.5, so its underside rests at the mast's foot.
  m.color({0.82f, 0.80f, 0.74f, 1.0f}).box({5.0f, 3.0f, 5.0f}, engine::trs({0, 1.5f, 0}));
  mast.addComponent<engine::MeshRenderer>(m.build("Range radar mast"), looks->painted);
  // A separate child object, because the spin turns the whole object it sits on and the mast has
  // to stay still. At 14.5 it clears the 14-high mast by half a unit.
  GameObject& antenna = scene.createObject("Radar antenna", &mast);
  antenna.transform().setLocalPosition({0.0f, 14.5f, 0.0f});
  engine::MeshBuilder a;
  a.color({0.92f, 0.92f, 0.90f, 1.0f}).box({9.0f, 2.6f, 0.35f}, engine::trs({0, 0.8f, 0.6f}, {-12, 0, 0}));
  a.color({0.85f, 0.15f, 0.12f, 1.0f}).box({0.5f, 1.6f, 0.5f});
  antenna.addComponent<engine::MeshRenderer>(a.build("Radar antenna"), looks->painted);
  auto& spin = antenna.addComponent<game::TigerRotorRotation>();
  spin.speed = 72;
  spin.y = true;
}

void buildController(engine::Scene& scene) {
  GameObject& controller = scene.createObject("GameController");
  controller.addComponent<game::GameManager>();
  auto& ui = controller.addComponent<game::GameUI>();
  ui.skin = arcadeSkin();
  ui.Logo = arcadeEmblem();
}

}  // namespace

void buildArcade(engine::Scene& scene) {
  // Used for the world and for the height lookups alike; a differing spec for either would leave
  // targets buried or floating.
  const TerrainSpec terrain;
  const CombatLooksPtr looks = makeCombatLooks();
  buildRangeWorld(scene, terrain, arcadeSky(), 31);
  buildRangeRadar(scene, looks);

  GameObject& jet = buildPlayerJet(scene, looks, terrain);
  buildViews(scene, jet);
  buildEnemyJets(scene, looks);
  buildGroundTargets(scene, looks, terrain);
  buildController(scene);
  // Has to stay the last call, since it lists only sources that already exist, the jet's engine
  // among them.
  followSoundVolume(scene);
}

}  // namespace content
