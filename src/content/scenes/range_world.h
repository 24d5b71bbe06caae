// The ground the free-flight ranges ("flighttest", "combatrange", "arcade")
// share: their own sky and light over one terrain with its sea, the airfield
// on it and woods round it.
#pragma once

namespace engine {
class Scene;
struct Environment;
}  // namespace engine

namespace content {

struct TerrainSpec;

// Builds, in this order, the "Environment" object with `sky` (over the sea's
// closed floor), the terrain, its sea, the airfield and 1400 trees scattered
// from `treeSeed`.
void buildRangeWorld(engine::Scene& scene, const TerrainSpec& terrain, const engine::Environment& sky,
                     unsigned treeSeed);

}  // namespace content
