/*
 * Builds a combat range where the player and the enemy jets travel one closed ring over the
 * runway. The ring is worked out once from the terrain and handed to both builders, and the
 * carriers on it share one speed, so enemies begin ahead by set distances and roughly keep their
 * lead. Ground targets are placed at terrain height beside the route. The controller comes after
 * the HUD and the player because it ties the two together, and the sound sweep closes the build.
 */
#include "content/scenes/combatrange.h"

#include <algorithm>
#include <string>

#include "content/aircraft/aircraft_builder.h"
#include "content/combat/player_jet.h"
#include "content/combat/combat_looks.h"
#include "content/combat/effects.h"
#include "content/combat/enemy_jets.h"
#include "content/combat/ground_targets.h"
#include "content/combat/radio.h"
#include "content/combat/weapons.h"
#include "content/hud/weapon_hud.h"
#include "content/scene_sounds.h"
#include "content/scenes/range_world.h"
#include "content/sounds.h"
#include "content/world/terrain.h"
#include "engine/core/scene.h"
#include "engine/render/environment.h"
#include "engine/ui/button.h"
#include "game/hud/boresight.h"
#include "game/hud/camera_switch.h"
#include "game/missions/follow_mover_obj.h"
#include "kit/path_mover.h"

namespace content {
namespace {

using engine::GameObject;

// The ring, clockwise seen from above: the straight run north over the
// runway, a wide sweep east and back south to where it began.
constexpr glm::vec2 kRing[] = {{0, -2200},  {0, 2400},     {900, 4600},   {3000, 5300}, {4900, 3700},
                               {5300, 500}, {4700, -2700}, {2600, -4900}, {0, -5200}};

// Ground below zero is lifted to zero, so a target over a hollow at -5 stands at 0.
glm::vec3 onGround(const TerrainSpec& t, float x, float z) { return {x, std::max(terrainHeight(t, x, z), 0.0f), z}; }

engine::Environment combatRangeSky() {
  return {
      .skyTop = {0.16f, 0.30f, 0.58f},
      .skyHorizon = {0.78f, 0.74f, 0.66f},  // a hazy, late-afternoon sky
      .skyGround = {0.50f, 0.50f, 0.48f},
      .fogMode = engine::FogMode::Exponential,
      .fogColor = {0.76f, 0.73f, 0.66f},
      .fogDensity = 0.00026f,
      .sunDirection = {0.55f, 0.42f, -0.30f},
      .sunColor = {1.0f, 0.88f, 0.70f},
      .ambient = {0.44f, 0.45f, 0.50f},
  };
}

// The point `distance` along the ring from its start (the last waypoint).
glm::vec3 alongRing(const std::vector<glm::vec3>& ring, float distance) {
  // Walks the legs, using up distance as it goes. If the first two legs measure 3000 and 4600, a
  // distance of 3500 spends the first and lands 500 into the second. The leg > 0 test avoids
  // dividing by zero when two waypoints coincide.
  glm::vec3 from = ring.back();
  for (const glm::vec3& to : ring) {
    const float leg = glm::length(to - from);
    if (distance <= leg) return from + (to - from) * (leg > 0.0f ? distance / leg : 0.0f);
    distance -= leg;
    from = to;
  }
  // A distance longer than the whole lap ends here at the start instead of wrapping round, so
  // leads must stay shorter than a lap.
  return ring.back();
}

FramedJet buildPlayer(engine::Scene& scene, const CombatLooksPtr& looks, const std::vector<glm::vec3>& ring) {
  // Placed on the last waypoint, so the first leg runs to the front of the list. This is the same
  // origin alongRing measures from, which makes an enemy's lead a distance ahead of the player.
  GameObject& carrier = buildPathCarrier(scene, "Player carrier", ring.back(), ring, CombatRange::speed, true);
  carrier.setTag("Mover");
  return buildFramedJet(scene, looks, carrier, aircraftSpec(0),
                        {.carrierSpeed = CombatRange::speed, .boxX = CombatRange::boxX, .boxY = CombatRange::boxY});
}

void buildEnemies(engine::Scene& scene, const CombatLooksPtr& looks, const std::vector<glm::vec3>& ring) {
  for (int i = 0; i < static_cast<int>(CombatRange::kEnemyLeads.size()); ++i) {
    const std::string n = std::to_string(i + 1);
    const glm::vec3 start = alongRing(ring, CombatRange::kEnemyLeads[static_cast<std::size_t>(i)]);
    GameObject& path = buildPathCarrier(scene, "Enemy carrier " + n, start, ring, CombatRange::speed, true);
    // The jet hangs on this carrier: the path carrier itself for even indices, a follower for odd
    // ones.
    GameObject* carrier = &path;
    if (i % 2 == 1) {
      // A follower rides a little off the ring, easing through the turns after its path carrier.
      carrier = &scene.createObject("Enemy follower " + n);
      // Starting from the path carrier's pose keeps the follower from having to catch up from the
      // world's origin.
      carrier->transform().setPosition(path.transform().position());
      carrier->transform().setRotation(path.transform().rotation());
      auto& follow = carrier->addComponent<game::follow_mover_obj>();
      follow.player_mover_parent = path;
      // The second jet rides 8 above its path carrier; later odd ones ride 6 below.
      follow.Yabove = i == 1 ? 8.0f : -6.0f;
    }
    buildEnemyJet(scene, looks, i, *carrier, CombatRange::speed);
  }
}

void buildGround(engine::Scene& scene, const CombatLooksPtr& looks, const TerrainSpec& t) {
  buildEnemyBase(scene, looks, onGround(t, -190, 520), 90.0f);
  buildPatrolVehicle(
      scene, looks,
      {onGround(t, -110, -420), onGround(t, -110, -160), onGround(t, -200, -160), onGround(t, -200, -420)});
  buildAntiAircraftGun(scene, looks, onGround(t, 130, -1150));
  buildMissileSite(scene, looks, onGround(t, -150, 1350));
  buildSpawner(scene, looks, onGround(t, 190, 950));
}

void buildController(engine::Scene& scene, const WeaponHud& hud, const FramedJet& player) {
  GameObject& controller = scene.createObject("GameController");
  auto& view = controller.addComponent<game::CameraSwitch>();
  view.CrossHairCam = hud.crosshairCamera;
  wireWeaponHud(controller, hud);
  // The handler keeps a checked reference, so a click after the switch is gone does nothing.
  const engine::Ref<game::CameraSwitch> v(view);
  hud.cockpitButton->getComponent<engine::Button>()->onClick = [v] {
    if (v) v->CockPitView();
  };
  // Needs the finished jet, which is why the player is built before the controller.
  hud.crosshair->addComponent<game::Boresight>().aircraft = *player.jet;
}

}  // namespace

// Passing true closes the ring, joining the last waypoint back to the first.
std::vector<glm::vec3> combatRangePath(const TerrainSpec& terrain) {
  return flightPath(terrain, std::vector<glm::vec2>(std::begin(kRing), std::end(kRing)), CombatRange::clearance, true);
}

void buildCombatRange(engine::Scene& scene) {
  const TerrainSpec terrain;
  const CombatLooksPtr looks = makeCombatLooks();
  buildRangeWorld(scene, terrain, combatRangeSky(), 23);

  const std::vector<glm::vec3> ring = combatRangePath(terrain);
  const WeaponHud hud = buildWeaponHud(scene);
  const FramedJet player = buildPlayer(scene, looks, ring);
  buildEnemies(scene, looks, ring);
  buildGround(scene, looks, terrain);
  buildRadio(scene);
  buildController(scene, hud, player);
  followSoundVolume(scene);
}

}  // namespace content
