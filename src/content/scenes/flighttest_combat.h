// The range's fight: the player's gun, missiles and bomb bay, an enemy base
// of ground targets past the end of the runway, and an enemy jet that circles
// the range in its carrier.
#pragma once
#include "content/aircraft/aircraft_builder.h"
#include "content/combat/combat_looks.h"
#include "content/world/terrain.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "kit/projectile_launcher.h"

namespace content {

struct RangeWeapons {
  engine::Ref<kit::ProjectileLauncher> gun;       // tagged "gunl", two muzzles by the nose
  engine::Ref<kit::ProjectileLauncher> missiles;  // tagged "missilel", seeking, under the wings
  engine::Ref<kit::ProjectileLauncher> bombs;     // the bomb bay, pointing straight down
};
// The hit / miss marker's two sprites, which the player's shots raise.
struct HitMarks {
  engine::TexturePtr hit;
  engine::TexturePtr miss;
};
// What the player's shots look like and raise.
struct Arms {
  CombatLooksPtr looks;
  HitMarks marks;
};
RangeWeapons armPlayer(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts, const Arms& arms);

// Where the enemy base stands, and the "ground" over it that the bomb bay looks for.
inline constexpr glm::vec2 kEnemyBase{-800.0f, 3600.0f};  // dry hills past the runway
// Buildings tagged "EnemyBase" and vehicles tagged "Enemy", each with hit points.
void buildEnemyBase(engine::Scene& scene, const TerrainSpec& terrain, const CombatLooksPtr& looks);

// An enemy jet (tagged "EnemyJet") riding a carrier round a loop over the range.
inline constexpr float kCircleRadius = 1800.0f;
inline constexpr float kCircleHeight = 650.0f;
inline constexpr float kCircleCentreZ = 1200.0f;
engine::GameObject& buildCirclingEnemy(engine::Scene& scene, const CombatLooksPtr& looks);

}  // namespace content
