// The range's fight: the player's gun, missiles and a bomb bay that drops by
// itself over the enemy base past the end of the runway, and an enemy jet
// that circles the range in its carrier.
#pragma once
#include "content/aircraft/aircraft_builder.h"
#include "content/combat/combat_looks.h"
#include "content/world/terrain.h"

namespace content {

// The shared player weapons ("gunl", "missilel") and the bomb bay with its
// automatic release, the bay looking straight down so its ray finds the ground.
void armPlayer(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts,
               const CombatLooksPtr& looks);

// Where the enemy base stands: dry, gentle hills past the runway.
inline constexpr glm::vec2 kEnemyBase{-800.0f, 3600.0f};
// The enemy base's buildings (tagged "EnemyBase"), and the "ground" over it
// that the bomb bay looks for.
void buildRangeTargets(engine::Scene& scene, const TerrainSpec& terrain, const CombatLooksPtr& looks);

// An enemy jet (tagged "EnemyJet") riding a carrier round a loop over the range.
inline constexpr float kCircleRadius = 1800.0f;
inline constexpr float kCircleHeight = 650.0f;
inline constexpr float kCircleCentreZ = 1200.0f;
engine::GameObject& buildCirclingEnemy(engine::Scene& scene, const CombatLooksPtr& looks);

}  // namespace content
