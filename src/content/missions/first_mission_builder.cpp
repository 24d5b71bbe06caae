// Builds a first-campaign mission from its row of the table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/aircraft/aircraft_spec.h"
#include "content/combat/enemy_jets.h"
#include "content/combat/ground_targets.h"
#include "content/combat/radio.h"
#include "content/combat/player_jet.h"
#include "content/combat/weapons.h"
#include "content/hud/mission_hud.h"
#include "content/missions/first_campaign.h"
#include "content/scene_sounds.h"
#include "content/sounds.h"
#include "content/world/airfield.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "kit/motion_blur_effect.h"
#include "kit/path_mover.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "kit/radar_display.h"
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controller.h"
#include "game/hangar/heliselector.h"
#include "game/hud/boresight.h"
#include "game/hud/camera_switch.h"
#include "game/missions/gui.h"
#include "game/missions/timer.h"
#include "game/shell/pref_keys.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kClearance = 250.0f;   // the path over the highest ground along it
constexpr float kRunOn = 5000.0f;      // the enemies fly on this far past the path's end
constexpr float kPlayerBoxX = 24.0f;   // as on the combat range: every enemy can be lined up
constexpr float kPlayerBoxY = 12.0f;

float pathLength(const std::vector<glm::vec3>& path) {
  float total = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
  return total;
}

// The part of `path` from `from` to `to` units along it (both clamped to it).
std::vector<glm::vec3> subPath(const std::vector<glm::vec3>& path, float from, float to) {
  std::vector<glm::vec3> part;
  float walked = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 a = path[i - 1], b = path[i];
    const float leg = glm::length(b - a);
    const auto at = [&](float d) { return a + (b - a) * (leg > 0.0f ? (d - walked) / leg : 0.0f); };
    if (part.empty() && from <= walked + leg) part.push_back(at(std::max(from, walked)));
    if (!part.empty()) {
      if (to <= walked + leg) {
        part.push_back(at(to));
        return part;
      }
      part.push_back(b);
    }
    walked += leg;
  }
  return part;
}

// The route with its run-on, lifted over the ground.
std::vector<glm::vec3> liftedRoute(const FirstMission& m) {
  std::vector<glm::vec2> route = m.route;
  if (route.size() >= 2) {
    const glm::vec2 last = route.back(), before = route[route.size() - 2];
    const glm::vec2 along = glm::length(last - before) > 0.0f ? glm::normalize(last - before) : glm::vec2(0, 1);
    route.push_back(last + along * kRunOn);
  }
  return flightPath(m.terrain, route, kClearance, false);
}

float missionDistance(const FirstMission& m) { return m.speed * m.gameTime; }

// A point on the ground `side` units to the right of the path `distance` along it.
glm::vec3 besidePath(const FirstMission& m, const std::vector<glm::vec3>& path, float distance, float side) {
  const std::vector<glm::vec3> near = subPath(path, distance, distance + 1.0f);
  if (near.size() < 2) return path.empty() ? glm::vec3(0.0f) : path.front();
  const glm::vec3 d = near[1] - near[0];
  const glm::vec2 right = glm::length(glm::vec2(d.z, -d.x)) > 0.0f ? glm::normalize(glm::vec2(d.z, -d.x)) : glm::vec2(1, 0);
  const glm::vec2 p = glm::vec2(near[0].x, near[0].z) + right * side;
  return {p.x, std::max(terrainHeight(m.terrain, p.x, p.y), 0.0f), p.y};
}

struct PlayerCarrier {
  GameObject* carrier = nullptr;
  std::vector<engine::Ref<GameObject>> jets;  // catalogue order
  int endPoint = 0;
};

void addRadar(GameObject& jet) {
  auto& radar = jet.addComponent<kit::RadarDisplay>();
  radar.tracks = {{"Enemy", {1.0f, 0.62f, 0.18f, 1.0f}},
                  {"EnemyBase", {1.0f, 0.78f, 0.30f, 1.0f}},
                  {"EnemyJet", {1.0f, 0.25f, 0.20f, 1.0f}}};
  radar.range = 2500.0f;
}

PlayerCarrier buildPlayer(engine::Scene& scene, const CombatLooksPtr& looks, const FirstMission& m,
                          const std::vector<glm::vec3>& path) {
  PlayerCarrier p;
  const std::vector<glm::vec3> waypoints(path.begin() + 1, path.end());
  p.carrier = &buildPathCarrier(scene, "Player carrier", path.front(), waypoints, m.speed, false);
  p.carrier->setTag("Mover");
  p.endPoint = static_cast<int>(waypoints.size());
  for (int i = 0; i < game::keys::kAircraftCount; ++i) {
    const FramedJet jet = buildFramedJet(scene, looks, *p.carrier, aircraftSpec(i),
                                         {.carrierSpeed = m.speed, .boxX = kPlayerBoxX, .boxY = kPlayerBoxY});
    addGuidedMissile(scene, looks, *jet.jet);
    addRadar(*jet.jet);
    jet.cameras.chase->gameObject().addComponent<kit::MotionBlurEffect>();
    jet.jet->setActive(false);
    p.jets.emplace_back(*jet.jet);
  }
  return p;
}

// The completion camera rides the carrier behind and above the jet's right
// wing and closes in along its line of sight, toward the marker on that line:
// the jet's whole box stays in view all the way.
GameObject& buildCompletionCamera(engine::Scene& scene, GameObject& carrier) {
  GameObject& marker = scene.createObject("Mission complete marker", &carrier);
  marker.setTag("MissionComplete");
  const glm::vec3 from{30.0f, 14.0f, -70.0f};
  marker.transform().setLocalPosition(from * 0.45f);
  GameObject& rig = scene.createObject("Completion camera", &carrier);
  rig.transform().setLocalPosition(from);
  rig.transform().lookAt(carrier.transform().position());
  auto& camera = rig.addComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.nearClip = 0.5f;
  camera.farClip = 20000.0f;
  camera.depth = 2;  // over the chase and cockpit views
  rig.addComponent<game::movetowards>();
  rig.setActive(false);
  return rig;
}

// Enemy `index`'s own line from `lead` units along the route: it swings
// `swing` units to each side of the route and a third of that up and down,
// each jet in its own phase, and keeps clear of the ground under it.
std::vector<glm::vec3> swingingLine(const FirstMission& m, const std::vector<glm::vec3>& route, float lead,
                                    std::size_t index) {
  constexpr float kStep = 60.0f;         // between the line's points
  constexpr float kWavelength = 1500.0f; // one swing out and back to each side
  constexpr float kFloor = 120.0f;       // the least height over the ground
  constexpr float kTwoPi = 6.2831853f;
  const float length = pathLength(route);
  const float phase = 2.4f * static_cast<float>(index);
  std::vector<glm::vec3> line;
  for (float s = lead; s < length; s += kStep) {
    const std::vector<glm::vec3> around = subPath(route, std::max(s - 200.0f, 0.0f), s + 200.0f);
    const glm::vec3 along = around.back() - around.front();
    const glm::vec2 flat{along.x, along.z};
    const glm::vec2 right = glm::length(flat) > 0.0f ? glm::normalize(glm::vec2(flat.y, -flat.x)) : glm::vec2(1, 0);
    const glm::vec3 centre = subPath(route, s, s + 1.0f).front();
    const float wave = kTwoPi * (s - lead) / kWavelength + phase;
    const glm::vec2 p = glm::vec2(centre.x, centre.z) + right * (m.enemySwing * std::sin(wave));
    const float height = centre.y + m.enemySwing / 3.0f * std::sin(1.7f * wave);
    line.push_back({p.x, std::max(height, std::max(terrainHeight(m.terrain, p.x, p.y), 0.0f) + kFloor), p.y});
  }
  return line;
}

void buildEnemies(engine::Scene& scene, const CombatLooksPtr& looks, const FirstMission& m,
                  const std::vector<glm::vec3>& route) {
  const float hard = static_cast<float>(m.difficulty - 1) / 5.0f;
  const EnemyJetTuning tuning{.hitPoints = m.enemyHitPoints,
                              .upperX = 22.0f + 4.0f * hard,
                              .lowerX = -22.0f - 4.0f * hard,
                              .upperY = 10.0f + 2.0f * hard,
                              .lowerY = -10.0f - 2.0f * hard,
                              .fixedTime = m.enemyDecisionSeconds,
                              .randomTime = 1.5f,
                              .gunDamage = m.enemyGunDamage,
                              .gunDelay = m.enemyGunDelay};
  for (std::size_t i = 0; i < m.enemyLeads.size(); ++i) {
    const std::vector<glm::vec3> line = swingingLine(m, route, m.enemyLeads[i], i);
    if (line.size() < 2) continue;
    // Faster by as much as its line is longer than the route, so it keeps its lead.
    const float routeLength = pathLength(route) - m.enemyLeads[i];
    const float speed = m.speed * (routeLength > 0.0f ? pathLength(line) / routeLength : 1.0f);
    GameObject& carrier = buildPathCarrier(scene, "Enemy carrier " + std::to_string(i + 1), line.front(),
                                           std::vector<glm::vec3>(line.begin() + 1, line.end()), speed, false);
    buildEnemyJet(scene, looks, static_cast<int>(i), carrier, speed, tuning);
  }
}

void buildGround(engine::Scene& scene, const CombatLooksPtr& looks, const FirstMission& m,
                 const std::vector<glm::vec3>& path) {
  const float length = pathLength(path);
  // Spread along the path, alternating sides, so each stands in the way once.
  int placed = 0;
  const int total = m.defences.antiAircraftGuns + m.defences.missileSites + m.defences.patrols +
                    (m.defences.enemyBase ? 1 : 0) + (m.defences.depot ? 1 : 0);
  auto next = [&](float side) {
    const float f = 0.12f + 0.76f * (static_cast<float>(placed) + 0.5f) / static_cast<float>(std::max(total, 1));
    const float s = (placed % 2 == 0 ? 1.0f : -1.0f) * side;
    ++placed;
    return besidePath(m, path, f * length, s);
  };
  for (int i = 0; i < m.defences.antiAircraftGuns; ++i) buildAntiAircraftGun(scene, looks, next(160.0f));
  for (int i = 0; i < m.defences.missileSites; ++i) buildMissileSite(scene, looks, next(260.0f));
  for (int i = 0; i < m.defences.patrols; ++i) {
    const glm::vec3 c = next(200.0f);
    auto corner = [&](float dx, float dz) {
      return glm::vec3(c.x + dx, std::max(terrainHeight(m.terrain, c.x + dx, c.z + dz), 0.0f), c.z + dz);
    };
    buildPatrolVehicle(scene, looks, {corner(-90, -90), corner(-90, 90), corner(90, 90), corner(90, -90)});
  }
  if (m.defences.enemyBase) buildEnemyBase(scene, looks, next(320.0f), 35.0f * static_cast<float>(m.difficulty));
  if (m.defences.depot) buildSpawner(scene, looks, next(240.0f));
}

void buildController(engine::Scene& scene, const FirstMission& m, const MissionHud& hud, const PlayerCarrier& player,
                     GameObject& completionCamera) {
  GameObject& controller = scene.createObject("GameController");
  // First, so the chosen jet is awake before anything looks for the "Player".
  controller.addComponent<game::heliselector>().helis = player.jets;
  auto& mission = controller.addComponent<game::gui>();
  mission.EndPoint = player.endPoint;
  mission.finalCam = completionCamera;
  controller.addComponent<game::Timer>().gameTime = m.gameTime;
  controller.addComponent<game::CameraSwitch>();
  wireWeaponHud(controller, hud.weapons);
  auto& boost = controller.addComponent<game::Booster>();
  auto& roar = controller.addComponent<engine::AudioSource>();
  roar.clip = afterburnerLoop();
  roar.loop = true;
  roar.setEnabled(false);  // on while the boost button is held
  boost.BoosterSound = roar;
  bindMissionHud(hud, controller);
  hud.weapons.crosshair->addComponent<game::Boresight>();  // follows the chosen jet
}

// What the later stages of one mission's build take from the earlier ones.
struct FirstMissionBuild {
  CombatLooksPtr looks;
  std::vector<glm::vec3> route, path;
  MissionHud hud;
  PlayerCarrier player;
  GameObject* completion = nullptr;
};

// The build in stages of a few milliseconds each (the terrain, the rest of the
// world, the HUD, the player's jets, the fight, the radio and controller), so a
// background load spreads it over frames. The first stage starts the build
// afresh.
std::vector<engine::SceneBuilder> firstMissionStages(const FirstMission& m) {
  auto b = std::make_shared<FirstMissionBuild>();
  std::vector<engine::SceneBuilder> stages{[&m, b](engine::Scene& scene) {
    *b = FirstMissionBuild{};
    engine::Environment& env = scene.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
    env = m.look;
    env.closedFloor = seaFloor(m.terrain);
  }};
  for (engine::SceneBuilder& part : terrainStages(m.terrain)) stages.push_back(std::move(part));
  stages.insert(stages.end(), {
      [&m](engine::Scene& scene) {
        buildSea(scene, m.terrain);
        if (m.ownAirfield) buildAirfield(scene, RunwaySpec{});
        if (m.trees > 0) scatterTrees(scene, m.terrain, m.trees, m.terrain.seed * 3u + 1u);
        for (const TownSpec& town : m.towns) buildTown(scene, m.terrain, town);
      },
      [&m, b](engine::Scene& scene) { b->hud = buildMissionHud(scene, {.campaign = Campaign::First, .title = m.title}); },
      [&m, b](engine::Scene& scene) {
        b->looks = makeCombatLooks();
        b->route = liftedRoute(m);
        b->path = subPath(b->route, 0.0f, missionDistance(m));
        b->player = buildPlayer(scene, b->looks, m, b->path);
        b->completion = &buildCompletionCamera(scene, *b->player.carrier);
      },
      [&m, b](engine::Scene& scene) {
        buildEnemies(scene, b->looks, m, b->route);
        buildGround(scene, b->looks, m, b->path);
      },
      [&m, b](engine::Scene& scene) {
        buildRadio(scene);
        buildController(scene, m, b->hud, b->player, *b->completion);
        followSoundVolume(scene);
        *b = FirstMissionBuild{};
      },
  });
  return stages;
}

}  // namespace

void buildFirstMission(engine::Scene& scene, const FirstMission& m) {
  for (const engine::SceneBuilder& stage : firstMissionStages(m)) stage(scene);
}

void registerFirstCampaign(engine::SceneCatalogue& catalogue) {
  for (const FirstMission& m : firstCampaign()) catalogue.add(m.scene, firstMissionStages(m));
}

}  // namespace content
