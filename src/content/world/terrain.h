// Rolling procedural terrain: green lowlands, wooded hills and a ring of
// snow-capped mountains, flattened around an airfield strip. The same height
// function feeds the mesh, the collider and anything placed on the ground.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct TerrainSpec {
  float size = 24000.0f;      // square side, centred on the origin
  int resolution = 161;       // grid points per side
  float hillHeight = 320.0f;  // lowland relief
  float mountainHeight = 1300.0f;
  float mountainRadius = 6500.0f;  // mountains rise beyond this distance
  glm::vec2 flatCentre{0.0f};      // the airfield strip (x, z) kept flat
  glm::vec2 flatHalfSize{260.0f, 2300.0f};
  float flatBlend = 900.0f;  // distance over which the strip blends into the hills
  float flatHeight = -0.4f;  // just under the runway surface at 0
  std::uint32_t seed = 7;
};

// Ground height at a world point (x, z).
float terrainHeight(const TerrainSpec& spec, float x, float z);

// Heights on the grid, row-major, rows along z and columns along x.
std::vector<float> terrainGrid(const TerrainSpec& spec);

// The terrain object: mesh coloured by height and slope, heightfield collider
// tagged "Scene" (the ground that damages an aircraft body).
engine::GameObject& buildTerrain(engine::Scene& scene, const TerrainSpec& spec);

// The sea around the land, out to the horizon: a flat slab just under the
// lowlands, six times the terrain's size.
engine::GameObject& buildSea(engine::Scene& scene, const TerrainSpec& spec);

}  // namespace content
