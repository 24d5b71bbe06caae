// Rolling procedural terrain: green lowlands, wooded hills and a ring of
// snow-capped mountains, flattened around an airfield strip. The same height
// function feeds the mesh, the collider and anything placed on the ground.
// The mesh comes in square chunks, each culled on its own and drawn with
// coarser grids in the distance.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/environment.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// The ground's colours by height and slope, and the water's.
struct TerrainPalette {
  glm::vec4 meadow{0.36f, 0.52f, 0.24f, 1}, forest{0.20f, 0.36f, 0.17f, 1};
  glm::vec4 rock{0.46f, 0.41f, 0.36f, 1}, snow{0.93f, 0.95f, 0.98f, 1}, dirt{0.50f, 0.44f, 0.30f, 1};
  glm::vec4 water{0.16f, 0.34f, 0.46f, 1};
  float snowLine = 820.0f;  // snow starts this high (it is full 180 higher)
  bool operator==(const TerrainPalette&) const = default;
};

struct TerrainSpec {
  float size = 24000.0f;      // square side, centred on the origin
  int resolution = 161;       // grid points per side
  float hillHeight = 320.0f;  // lowland relief
  float mountainHeight = 1300.0f;
  float mountainRadius = 6500.0f;  // mountains rise beyond this distance
  float lowlandRise = 0.0f;        // lifts the land off the water: a dry land has fewer lakes
  glm::vec2 flatCentre{0.0f};      // the airfield strip (x, z) kept flat
  glm::vec2 flatHalfSize{260.0f, 2300.0f};
  float flatBlend = 900.0f;  // distance over which the strip blends into the hills
  float flatHeight = -1.0f;  // at the underside of the runway's slab (top at 0), out of reach of a settling wheel
  std::uint32_t seed = 7;
  int chunkCells = 16;  // grid cells along a chunk's side
  TerrainPalette palette;
  bool operator==(const TerrainSpec&) const = default;
};

// A square of the grid: points [firstCol, lastCol] x [firstRow, lastRow].
struct TerrainChunk {
  int firstRow = 0, lastRow = 0, firstCol = 0, lastCol = 0;
  glm::vec2 min{0.0f}, max{0.0f};  // its world (x, z) extent
  float lowest = 0.0f;             // its lowest grid height
};

// The chunks of the grid, row by row; the last ones of a row or column are
// smaller when the grid does not split evenly.
std::vector<TerrainChunk> terrainChunks(const TerrainSpec& spec, const std::vector<float>& heights);

// Ground height at a world point (x, z).
float terrainHeight(const TerrainSpec& spec, float x, float z);

// Heights on the grid, row-major, rows along z and columns along x.
std::vector<float> terrainGrid(const TerrainSpec& spec);

// The terrain object: heightfield collider tagged "Scene" (the ground that
// damages an aircraft body), the ground that hides what lies behind it from
// the cameras (`engine::GroundOccluder`) and a child "Terrain chunk" per
// chunk, its mesh coloured by height and slope.
engine::GameObject& buildTerrain(engine::Scene& scene, const TerrainSpec& spec);
// Builds the CPU part of the chunk meshes of a terrain (every level, not yet
// uploaded) ahead, on any thread, for the next terrain built to take if it
// has this spec, leaving its build only the uploads. The next terrain built
// drops them if its spec differs.
void prepareTerrainMeshes(const TerrainSpec& spec);
// Chunk meshes built in this process, ahead or not (one a chunk and level).
int builtTerrainMeshCount();
// The same terrain as scene-building stages, for a scene built a stage a
// frame: the height grid first, then the chunks in `parts` shares (the last
// adds the collider). Three shares keep each stage to a few milliseconds.
std::vector<std::function<void(engine::Scene&)>> terrainStages(const TerrainSpec& spec, int parts = 3);

// A flight path over the ground: each (x, z) point lifted to `clearance`
// above the highest ground (or water) along the legs that meet it, so no leg
// runs into a hill. A closed path also joins its last point to its first.
std::vector<glm::vec3> flightPath(const TerrainSpec& spec, const std::vector<glm::vec2>& points, float clearance,
                                  bool closed);

// The water's surface height.
constexpr float kSeaLevel = -11.75f;

// The water: flat, just under the lowlands, under every chunk that dips below
// it (lakes) and as a sea around the land out to six times its size.
engine::GameObject& buildSea(engine::Scene& scene, const TerrainSpec& spec);
// The terrain and its sea close the view from above at the sea's surface out
// to the sea's edge: a scene with both sets this on its environment.
engine::ClosedFloor seaFloor(const TerrainSpec& spec);

}  // namespace content
