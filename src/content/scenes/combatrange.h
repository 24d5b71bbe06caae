// "combatrange": the first campaign's fight over an enemy airbase.
//
// The chase: the player's jet (tagged "Player", JetController1) weaves inside
// its carrier (tagged "Mover"), which a kit::PathMover moves at
// CombatRange::speed around a closed ring of waypoints (combatRangePath)
// about 250 units above hills, fields and the enemy's runway, looping for as
// long as the fight lasts. The ring starts at the south with a long straight
// run north over the airbase.
//
// The enemy: four jets (tagged "EnemyJet", EnemyJetAI), each weaving inside
// its own carrier that flies the same ring at the same speed, starting
// kEnemyLeads units ahead of the player along it, so they stay ahead at those
// distances. The second and fourth ride followers (follow_mover_obj) that
// trail their path carriers a little above and below the ring.
//
// The ground: the enemy base (hangars, a bunker and a radar mast tagged
// "EnemyBase") east of the runway, a patrol vehicle on its apron, an
// anti-aircraft gun and a missile site that fire at the player, and a fuel
// depot whose spawner keeps "Enemy" tanks standing.
//
// The controller object "GameController" carries FireController and
// CameraSwitch; the HUD is the first campaign's weapon HUD. With the same
// --seed and --dt a run is the same every time.
#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Scene;
}

namespace content {

struct TerrainSpec;

inline constexpr const char* kCombatRangeScene = "combatrange";

struct CombatRange {
  static constexpr float speed = 70.0f;       // the carriers, units/s
  static constexpr float clearance = 250.0f;  // the ring's height above the ground under it
  static constexpr std::array<float, 4> kEnemyLeads{180.0f, 320.0f, 460.0f, 600.0f};
  // The player's box in its carrier's space: wider and taller than the
  // enemies' (22 by 10 each side), so every enemy can be lined up.
  static constexpr float boxX = 24.0f;
  static constexpr float boxY = 12.0f;
};

// The ring the carriers fly, as world points: the first one is where the
// player's carrier starts, the path begins at the second.
std::vector<glm::vec3> combatRangePath(const TerrainSpec& terrain);

void buildCombatRange(engine::Scene& scene);

}  // namespace content
