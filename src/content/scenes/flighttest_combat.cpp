/*
 * Sets up both sides of the range's fight from one shared set of combat looks: the player's
 * weapons, the base to bomb and an enemy flying a closed loop.
 */
#include "content/scenes/flighttest_combat.h"

#include <vector>

#include "content/combat/enemy_jets.h"
#include "content/combat/ground_targets.h"
#include "content/combat/weapons.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/aircraft/bombing.h"
#include "kit/projectile_launcher.h"

namespace content {

using engine::GameObject;

void armPlayer(engine::Scene& scene, GameObject& jet, const AircraftParts& parts, const CombatLooksPtr& looks) {
  addPlayerWeapons(scene, looks, jet, parts);
  kit::ProjectileLauncher& bombs = addBombBay(scene, looks, jet);
  bombs.transform().setLocalEulerAngles({90, 0, 0});  // forward is straight down
  bombs.gameObject().addComponent<game::bombing>().bbb = bombs;
}

void buildRangeTargets(engine::Scene& scene, const TerrainSpec& terrain, const CombatLooksPtr& looks) {
  const glm::vec2 c = kEnemyBase;
  const float ground = terrainHeight(terrain, c.x, c.y);
  buildEnemyBase(scene, looks, {c.x, ground - 1.5f, c.y}, 30.0f);  // sunk a little: the hills are not flat

  // What the bomb bay's ray counts as ground: a slab over the base.
  GameObject& zone = scene.createObject("Enemy base ground");
  zone.setTag("ground");
  zone.transform().setPosition({c.x, ground + 0.5f, c.y});
  // The slab is 1 high and centred 0.5 above the ground height, so it spans that height to 1 above
  // it, and reaches 250 units each way from the base's centre.
  zone.addComponent<engine::BoxCollider>().size = {500, 1, 500};
}

GameObject& buildCirclingEnemy(engine::Scene& scene, const CombatLooksPtr& looks) {
  constexpr float kSpeed = 110.0f;
  const std::vector<glm::vec3> loop = circleLoop({0.0f, kCircleHeight, kCircleCentreZ}, kCircleRadius);
  // The carrier starts on the loop's last point, so its first leg, to the first point, closes the
  // ring. The jet gets the same speed as its carrier.
  GameObject& carrier = buildPathCarrier(scene, "Enemy carrier", loop.back(), loop, kSpeed, true);
  return *buildEnemyJet(scene, looks, 0, carrier, kSpeed).jet;
}

}  // namespace content
