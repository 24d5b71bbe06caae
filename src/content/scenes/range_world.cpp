/*
 * Builds the landscape from one terrain spec, so ground, sea and trees agree on its shape.
 */
#include "content/scenes/range_world.h"

#include "content/world/airfield.h"
#include "content/world/terrain.h"
#include "engine/core/scene.h"
#include "engine/render/environment.h"

namespace content {

void buildRangeWorld(engine::Scene& scene, const TerrainSpec& terrain, const engine::Environment& sky,
                     unsigned treeSeed) {
  engine::Environment& env = scene.createObject("Environment").addComponent<engine::SceneEnvironment>().environment;
  // This copies the whole struct, so the floor must be set after it or it would be overwritten.
  env = sky;
  env.closedFloor = seaFloor(terrain);
  buildTerrain(scene, terrain);
  buildSea(scene, terrain);
  buildAirfield(scene, RunwaySpec{});
  scatterTrees(scene, terrain, 1400, treeSeed);
}

}  // namespace content
