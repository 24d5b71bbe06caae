#include "content/world/terrain.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

float hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise in 0..1 with smooth interpolation between lattice points.
float valueNoise(float x, float z, std::uint32_t seed) {
  const float fx = std::floor(x), fz = std::floor(z);
  const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
  const float tx = smooth(x - fx), tz = smooth(z - fz);
  const float a = hash(ix, iz, seed), b = hash(ix + 1, iz, seed);
  const float c = hash(ix, iz + 1, seed), d = hash(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Octaves of a noise layer, each finer by the lacunarity and half as strong
// as the one before, normalised back to the layer's own range.
template <class Layer>
float octaves(float x, float z, int count, float lacunarity, Layer layer) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int o = 0; o < count; ++o) {
    sum += layer(x, z, static_cast<std::uint32_t>(o)) * amp;
    norm += amp;
    x *= lacunarity;
    z *= lacunarity;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Rolling hills: plain fractal value noise.
float fbm(float x, float z, std::uint32_t seed, int count) {
  return octaves(x, z, count, 2.03f,
                 [seed](float px, float pz, std::uint32_t o) { return valueNoise(px, pz, seed + o * 101u); });
}

// Sharp crests for the mountains.
float ridged(float x, float z, std::uint32_t seed) {
  return octaves(x, z, 5, 2.1f, [seed](float px, float pz, std::uint32_t o) {
    const float n = 1.0f - std::fabs(valueNoise(px, pz, seed + 7u + o * 31u) * 2.0f - 1.0f);
    return n * n;
  });
}

// Unlike glm::mix, clamps t: some weights below are sums that can pass 1.
glm::vec4 mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec4 groundColour(const TerrainPalette& p, float h, float slope) {
  glm::vec4 c = mix(p.meadow, p.forest, glm::smoothstep(40.0f, 220.0f, h));
  c = mix(c, p.dirt, glm::smoothstep(0.35f, 0.6f, slope) * (1.0f - glm::smoothstep(300.0f, 500.0f, h)));
  c = mix(c, p.rock, glm::smoothstep(380.0f, 620.0f, h) + glm::smoothstep(0.55f, 0.8f, slope));
  c = mix(c, p.snow, glm::smoothstep(p.snowLine, p.snowLine + 180.0f, h) * (1.0f - glm::smoothstep(0.7f, 0.9f, slope)));
  return c;
}

}  // namespace

float terrainHeight(const TerrainSpec& s, float x, float z) {
  const float hills = (fbm(x / 2600.0f, z / 2600.0f, s.seed, 5) - 0.35f) * s.hillHeight * 1.6f;
  const float r = std::sqrt(x * x + z * z);
  const float ring = glm::smoothstep(s.mountainRadius, s.mountainRadius + 3500.0f, r);
  const float mountains = ridged(x / 3200.0f, z / 3200.0f, s.seed) * s.mountainHeight * ring;
  const float natural = std::max(hills, -30.0f) + mountains + s.lowlandRise;

  // Distance outside the flat strip decides how much of the natural relief shows.
  const float dx = std::max(0.0f, std::fabs(x - s.flatCentre.x) - s.flatHalfSize.x);
  const float dz = std::max(0.0f, std::fabs(z - s.flatCentre.y) - s.flatHalfSize.y);
  const float w = glm::smoothstep(0.0f, s.flatBlend, std::sqrt(dx * dx + dz * dz));
  return s.flatHeight + (natural - s.flatHeight) * w;
}

std::vector<float> terrainGrid(const TerrainSpec& s) {
  // A scene's terrain and then its sea ask for the same grid: the last one is kept.
  static TerrainSpec lastSpec;
  static std::vector<float> last;
  if (!last.empty() && s == lastSpec) return last;
  const int n = std::max(2, s.resolution);
  std::vector<float> heights(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const float step = s.size / static_cast<float>(n - 1);
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col)
      heights[static_cast<std::size_t>(row * n + col)] =
          terrainHeight(s, -s.size * 0.5f + static_cast<float>(col) * step, -s.size * 0.5f + static_cast<float>(row) * step);
  lastSpec = s;
  last = heights;
  return heights;
}

std::vector<TerrainChunk> terrainChunks(const TerrainSpec& s, const std::vector<float>& heights) {
  const int n = std::max(2, s.resolution);
  const int cells = std::max(1, s.chunkCells);
  const float step = s.size / static_cast<float>(n - 1);
  auto world = [&](int index) { return -s.size * 0.5f + static_cast<float>(index) * step; };
  std::vector<TerrainChunk> chunks;
  for (int r0 = 0; r0 + 1 < n; r0 += cells)
    for (int c0 = 0; c0 + 1 < n; c0 += cells) {
      TerrainChunk c;
      c.firstRow = r0;
      c.firstCol = c0;
      c.lastRow = std::min(r0 + cells, n - 1);
      c.lastCol = std::min(c0 + cells, n - 1);
      c.min = {world(c.firstCol), world(c.firstRow)};
      c.max = {world(c.lastCol), world(c.lastRow)};
      c.lowest = std::numeric_limits<float>::max();
      for (int r = c.firstRow; r <= c.lastRow; ++r)
        for (int col = c.firstCol; col <= c.lastCol; ++col)
          c.lowest = std::min(c.lowest, heights[static_cast<std::size_t>(r * n + col)]);
      chunks.push_back(c);
    }
  return chunks;
}

namespace {

// A chunk's levels of detail: every `step`-th grid point, from `fromDistance`
// (metres to the chunk's box) on. Far enough out that the haze hides the change.
struct ChunkLevel {
  int step;
  float fromDistance;
};
constexpr ChunkLevel kChunkLevels[] = {{1, 0.0f}, {2, 4000.0f}, {4, 9000.0f}};
constexpr int kCoarsestStep = 4;
constexpr float kSkirtDepth = 2.0f;  // below the lowest point a neighbour can have

std::atomic<int> chunkMeshesBuilt{0};

// How far apart two side by side chunks can be from any camera: a point of
// one's box is at most its side across and the land's relief (with the
// skirts' depth) up or down from the other's.
float neighbourReach(const TerrainSpec& s, const std::vector<float>& heights) {
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  const int n = std::max(2, s.resolution);
  const float side = s.size / static_cast<float>(n - 1) * static_cast<float>(std::max(1, s.chunkCells));
  return std::hypot(side, *high - *low + kSkirtDepth) + 1.0f;
}

// Whether chunks at two levels (indices into kChunkLevels) can lie side by
// side: a chunk drawn at the nearer one is closer than where the next level
// starts, so its neighbour is closer than that and the reach.
bool levelsCanMeet(std::size_t a, std::size_t b, float reach) {
  if (a > b) std::swap(a, b);
  return a == b || kChunkLevels[b].fromDistance < kChunkLevels[a + 1].fromDistance + reach;
}

// One chunk's mesh at the level kChunkLevels[level]. Skirts hang from its
// edges, facing out, down past the lowest point a neighbour at any level can
// have along that edge, so no sky shows through where a neighbour at another
// level's edge does not meet it; only where this edge can be the higher one
// than a level that can lie beside it (`reach`: neighbourReach).
engine::MeshPtr chunkMesh(const TerrainSpec& s, const std::vector<float>& heights, const TerrainChunk& c,
                          std::size_t level, float reach) {
  const int step = kChunkLevels[level].step;
  ++chunkMeshesBuilt;
  const int n = std::max(2, s.resolution);
  const float cell = s.size / static_cast<float>(n - 1);
  auto height = [&](int r, int col) { return heights[static_cast<std::size_t>(r * n + col)]; };
  auto point = [&](int r, int col) {
    return glm::vec3(-s.size * 0.5f + static_cast<float>(col) * cell, height(r, col),
                     -s.size * 0.5f + static_cast<float>(r) * cell);
  };
  const int rows = (c.lastRow - c.firstRow) / step + 1, cols = (c.lastCol - c.firstCol) / step + 1;
  std::vector<float> sub;
  sub.reserve(static_cast<std::size_t>(rows * cols));
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < cols; ++col) sub.push_back(height(c.firstRow + r * step, c.firstCol + col * step));
  const glm::vec2 centre = (c.min + c.max) * 0.5f;
  engine::MeshBuilder mb;
  const auto colour = [&s](float h, float slope) { return groundColour(s.palette, h, slope); };
  mb.heightfield(sub, rows, cols, {c.max.x - c.min.x, 1.0f, c.max.y - c.min.y}, colour,
                 engine::trs({centre.x, 0.0f, centre.y}));
  auto mesh = mb.build("terrain chunk");
  mesh->freeAfterUpload = true;  // each scene builds its own; the collider has the heights

  // The skirts' tops are the surface's own vertices at the edge's grid points
  // (a triangle's face is on its last vertex, which a skirt brings itself):
  // a vertex of each grid point by (row, col) of this level's grid.
  std::vector<std::uint32_t> gridVertex(static_cast<std::size_t>(rows * cols), 0);
  for (std::size_t v = 0; v < mesh->vertices.size(); ++v) {
    const glm::vec3& pos = mesh->vertices[v].pos;
    const int col = std::clamp(static_cast<int>(std::lround((pos.x - c.min.x) / (cell * static_cast<float>(step)))), 0, cols - 1);
    const int row = std::clamp(static_cast<int>(std::lround((pos.z - c.min.y) / (cell * static_cast<float>(step)))), 0, rows - 1);
    gridVertex[static_cast<std::size_t>(row * cols + col)] = static_cast<std::uint32_t>(v);
  }
  auto topVertex = [&](int r, int col) {
    return gridVertex[static_cast<std::size_t>((r - c.firstRow) / step * cols + (col - c.firstCol) / step)];
  };

  // The edges as (row, col) walks, each with the direction it faces.
  struct Edge {
    int r0, c0, dr, dc, count;
    glm::vec3 outward;
  };
  const Edge edges[] = {{c.firstRow, c.firstCol, 0, 1, cols - 1, {0, 0, -1}},
                        {c.lastRow, c.firstCol, 0, 1, cols - 1, {0, 0, 1}},
                        {c.firstRow, c.firstCol, 1, 0, rows - 1, {-1, 0, 0}},
                        {c.firstRow, c.lastCol, 1, 0, rows - 1, {1, 0, 0}}};
  const int edgeEnd[] = {c.lastCol, c.lastCol, c.lastRow, c.lastRow};
  const bool border[] = {c.firstRow == 0, c.lastRow == n - 1, c.firstCol == 0, c.lastCol == n - 1};
  for (int e = 0; e < 4; ++e) {
    const Edge& edge = edges[e];
    const int first = edge.dr ? edge.r0 : edge.c0;
    auto edgeHeight = [&](int k) { return edge.dr ? height(k, edge.c0) : height(edge.r0, k); };
    // The edge at a level's step: straight between every step-th point.
    auto levelEdge = [&](int levelStep, int k) {
      const int from = first + std::min((k - first) / levelStep, (edgeEnd[e] - first) / levelStep - 1) * levelStep;
      const float t = static_cast<float>(k - from) / static_cast<float>(levelStep);
      return edgeHeight(from) + (edgeHeight(from + levelStep) - edgeHeight(from)) * t;
    };
    // A neighbour's surface at another level meets this edge from below or
    // along it, and the gap where this edge is higher shows from its side
    // only: a segment everywhere lower than every other level's edge (but
    // at the points they share) needs no skirt; the land's border always does.
    auto needsSkirt = [&](int a, int b) {
      if (border[e]) return true;
      for (std::size_t o = 0; o < std::size(kChunkLevels); ++o) {
        const ChunkLevel& other = kChunkLevels[o];
        if (o == level || !levelsCanMeet(level, o, reach) || (edgeEnd[e] - first) % other.step != 0) continue;
        for (int k = a; k <= b; ++k) {
          const bool shared = (k - first) % step == 0 && (k - first) % other.step == 0;
          if (!shared && levelEdge(step, k) > levelEdge(other.step, k) - 0.01f) return true;
        }
      }
      return false;
    };
    std::uint32_t lastBottom = 0;  // the previous segment's bottom corner at its end, if it has one
    bool hasLastBottom = false;
    for (int i = 0; i < edge.count; ++i) {
      const int a = first + i * step, b = a + step;
      if (!needsSkirt(a, b)) {
        hasLastBottom = false;
        continue;
      }
      // Lowest grid point in the coarsest level's span around this segment.
      const int from = first + (a - first) / kCoarsestStep * kCoarsestStep;
      const int to = std::min(from + kCoarsestStep, edgeEnd[e]);
      float low = std::numeric_limits<float>::max();
      for (int k = from; k <= std::max(to, b); ++k)
        low = std::min(low, edge.dr ? height(k, edge.c0) : height(edge.r0, k));
      const glm::vec3 p = edge.dr ? point(a, edge.c0) : point(edge.r0, a);
      const glm::vec3 q = edge.dr ? point(b, edge.c0) : point(edge.r0, b);
      const float bottom = low - kSkirtDepth;
      // Both triangles end on the bottom corner under q, which carries the
      // skirt's face; the one under p is the previous segment's where they meet.
      const glm::vec3 pb{p.x, bottom, p.z}, qb{q.x, bottom, q.z};
      glm::vec3 normal = glm::normalize(glm::cross(q - p, qb - p));
      const bool flip = glm::dot(normal, edge.outward) < 0.0f;
      if (flip) normal = -normal;
      const glm::vec4 rgba = groundColour(s.palette, (p.y + q.y) * 0.5f, 0.0f);
      if (!hasLastBottom || mesh->vertices[lastBottom].pos != pb) {
        lastBottom = static_cast<std::uint32_t>(mesh->vertices.size());
        mesh->vertices.push_back({pb, normal, rgba, {0, 1}});
      }
      const auto own = static_cast<std::uint32_t>(mesh->vertices.size());
      mesh->vertices.push_back({qb, normal, rgba, {1, 1}});
      const std::uint32_t top0 = edge.dr ? topVertex(a, edge.c0) : topVertex(edge.r0, a);
      const std::uint32_t top1 = edge.dr ? topVertex(b, edge.c0) : topVertex(edge.r0, b);
      if (flip)
        mesh->indices.insert(mesh->indices.end(), {top1, top0, own, top0, lastBottom, own});
      else
        mesh->indices.insert(mesh->indices.end(), {top0, top1, own, lastBottom, top0, own});
      lastBottom = own;
      hasLastBottom = true;
    }
  }
  mesh->recalculateBounds();
  return mesh;
}

// The height of a chunk's level of `step` over grid point (row, col) of the
// chunk: on its triangles, laid out as MeshBuilder::heightfield lays them.
float levelHeight(const std::vector<float>& heights, int n, const TerrainChunk& c, int step, int row, int col) {
  const int fromRow = row - c.firstRow, fromCol = col - c.firstCol;
  const int r = std::min(fromRow / step, (c.lastRow - c.firstRow) / step - 1);
  const int k = std::min(fromCol / step, (c.lastCol - c.firstCol) / step - 1);
  const float v = static_cast<float>(fromRow - r * step) / static_cast<float>(step);
  const float u = static_cast<float>(fromCol - k * step) / static_cast<float>(step);
  auto at = [&](int dr, int dc) {
    return heights[static_cast<std::size_t>((c.firstRow + (r + dr) * step) * n + c.firstCol + (k + dc) * step)];
  };
  const float h00 = at(0, 0), h01 = at(0, 1), h10 = at(1, 0), h11 = at(1, 1);
  if ((r + k) % 2 == 0)  // split from (0, 0) to (1, 1)
    return u >= v ? h00 + u * (h01 - h00) + v * (h11 - h01) : h00 + v * (h10 - h00) + u * (h11 - h10);
  return u + v <= 1.0f ? h00 + u * (h01 - h00) + v * (h10 - h00)
                       : h11 + (1.0f - u) * (h10 - h11) + (1.0f - v) * (h01 - h11);
}

// A chunk is drawn at a coarser step only where its sides split evenly by it.
bool splitsEvenly(const TerrainChunk& c, int step) {
  return (c.lastRow - c.firstRow) % step == 0 && (c.lastCol - c.firstCol) % step == 0;
}

// The steps a chunk is drawn at.
std::vector<int> chunkSteps(const TerrainChunk& c) {
  std::vector<int> steps;
  for (const ChunkLevel& level : kChunkLevels)
    if (splitsEvenly(c, level.step)) steps.push_back(level.step);
  return steps;
}

// A chunk's meshes, the finest first, each from its level's distance on.
std::vector<engine::MeshLod> chunkLevels(const TerrainSpec& s, const std::vector<float>& heights,
                                         const TerrainChunk& c, float reach) {
  std::vector<engine::MeshLod> levels;
  for (std::size_t l = 0; l < std::size(kChunkLevels); ++l)
    if (splitsEvenly(c, kChunkLevels[l].step))
      levels.push_back({chunkMesh(s, heights, c, l, reach), kChunkLevels[l].fromDistance});
  return levels;
}

// The lowest and highest height of a chunk's levels over grid cell (row, col):
// on a cell each level's surface is flat between the cell's corners (every
// coarser diagonal runs along grid points), so the corners tell.
struct CellSpan {
  float low, high;
};
CellSpan cellSpan(const std::vector<float>& heights, int n, const TerrainChunk& c, const std::vector<int>& steps,
                  int row, int col) {
  CellSpan span{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
  for (const int step : steps)
    for (const glm::ivec2 corner : {glm::ivec2(row, col), glm::ivec2(row, col + 1), glm::ivec2(row + 1, col),
                                    glm::ivec2(row + 1, col + 1)}) {
      const float h = levelHeight(heights, n, c, step, corner.x, corner.y);
      span.low = std::min(span.low, h);
      span.high = std::max(span.high, h);
    }
  return span;
}

// Chunk meshes built ahead for the next terrain to take, by chunk.
struct PreparedChunks {
  std::mutex mutex;
  TerrainSpec spec;
  std::vector<std::vector<engine::MeshLod>> chunks;
};
PreparedChunks& preparedChunks() {
  static PreparedChunks prepared;
  return prepared;
}

// The prepared meshes if they were built for this spec, empty if not; either
// way none are kept after (a terrain of another spec would never use them).
std::vector<std::vector<engine::MeshLod>> takePreparedChunks(const TerrainSpec& s) {
  PreparedChunks& prepared = preparedChunks();
  const std::lock_guard lock(prepared.mutex);
  std::vector<std::vector<engine::MeshLod>> chunks;
  chunks.swap(prepared.chunks);
  if (!(prepared.spec == s)) chunks.clear();
  return chunks;
}

}  // namespace

void prepareTerrainMeshes(const TerrainSpec& s) {
  const std::vector<float> heights = terrainGrid(s);
  std::vector<std::vector<engine::MeshLod>> chunks;
  const float reach = neighbourReach(s, heights);
  for (const TerrainChunk& c : terrainChunks(s, heights)) chunks.push_back(chunkLevels(s, heights, c, reach));
  PreparedChunks& prepared = preparedChunks();
  const std::lock_guard lock(prepared.mutex);
  prepared.spec = s;
  prepared.chunks = std::move(chunks);
}

int builtTerrainMeshCount() { return chunkMeshesBuilt; }

namespace {

// A terrain on its way into a scene: the grid, its chunks and the object they go under.
struct TerrainBuild {
  std::vector<float> heights;
  std::vector<TerrainChunk> chunks;
  std::vector<std::vector<engine::MeshLod>> prepared;  // by chunk, when built ahead
  float reach = 0.0f;                                  // neighbourReach
  engine::GameObject* terrain = nullptr;
  engine::MaterialPtr material;
  std::vector<float> floors, ceilings;  // per grid cell, over every level drawn there

  void begin(engine::Scene& scene, const TerrainSpec& s) {
    heights = terrainGrid(s);
    chunks = terrainChunks(s, heights);
    prepared = takePreparedChunks(s);
    reach = neighbourReach(s, heights);
    terrain = &scene.createObject("Terrain");
    terrain->setTag("Scene");
    material = engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true);
    const auto cells = static_cast<std::size_t>(std::max(1, s.resolution - 1));
    floors.assign(cells * cells, 0.0f);
    ceilings.assign(cells * cells, 0.0f);
  }
  void addChunks(engine::Scene& scene, const TerrainSpec& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, chunks.size()); ++i) {
      const TerrainChunk& c = chunks[i];
      auto& chunk = scene.createObject("Terrain chunk", terrain).addComponent<engine::MeshRenderer>();
      chunk.material = material;
      // Sent to the driver now, which frees their CPU copies.
      std::vector<engine::MeshLod> levels =
          prepared.empty() ? chunkLevels(s, heights, c, reach) : std::move(prepared[i]);
      for (const engine::MeshLod& level : levels) level.mesh->upload();
      chunk.mesh = levels.front().mesh;
      chunk.lods.assign(levels.begin() + 1, levels.end());
      addCellBounds(s, c, chunkSteps(c));
    }
  }
  void addCellBounds(const TerrainSpec& s, const TerrainChunk& c, const std::vector<int>& steps) {
    const int n = std::max(2, s.resolution);
    for (int r = c.firstRow; r < c.lastRow; ++r)
      for (int col = c.firstCol; col < c.lastCol; ++col) {
        const CellSpan span = cellSpan(heights, n, c, steps, r, col);
        const auto cell = static_cast<std::size_t>(r * (n - 1) + col);
        floors[cell] = span.low;
        ceilings[cell] = span.high;
      }
  }
  void finish(const TerrainSpec& s) {
    const bool wasPrepared = !prepared.empty();
    const int n = std::max(2, s.resolution);
    auto& ground = terrain->addComponent<engine::HeightfieldCollider>();
    ground.heights = std::move(heights);
    ground.rows = n;
    ground.cols = n;
    ground.size = {s.size, 1.0f, s.size};
    ground.center = {-s.size * 0.5f, 0.0f, -s.size * 0.5f};  // the grid runs from its corner; the mesh is centred
    terrain->addComponent<engine::GroundOccluder>().setCells(n - 1, n - 1, s.size / static_cast<float>(n - 1),
                                                             {-s.size * 0.5f, -s.size * 0.5f}, std::move(floors),
                                                             std::move(ceilings));
    *this = TerrainBuild{};
#if defined(__GLIBC__)
    // The prepared meshes' CPU copies were allocated on the preparing thread,
    // in its own malloc arena, which keeps their pages once they are freed
    // after the upload (6 MiB of peak memory): hand them back.
    if (wasPrepared) malloc_trim(0);
#endif
  }
};

}  // namespace

engine::GameObject& buildTerrain(engine::Scene& scene, const TerrainSpec& s) {
  TerrainBuild build;
  build.begin(scene, s);
  build.addChunks(scene, s, 0, build.chunks.size());
  engine::GameObject& terrain = *build.terrain;
  build.finish(s);
  return terrain;
}

std::vector<std::function<void(engine::Scene&)>> terrainStages(const TerrainSpec& s, int parts) {
  auto build = std::make_shared<TerrainBuild>();
  std::vector<std::function<void(engine::Scene&)>> stages;
  stages.push_back([s, build](engine::Scene& scene) { build->begin(scene, s); });
  const std::size_t shares = static_cast<std::size_t>(std::max(1, parts));
  for (std::size_t p = 0; p < shares; ++p)
    stages.push_back([s, build, p, shares](engine::Scene& scene) {
      const std::size_t n = build->chunks.size();
      build->addChunks(scene, s, n * p / shares, n * (p + 1) / shares);
      if (p + 1 == shares) build->finish(s);
    });
  return stages;
}

std::vector<glm::vec3> flightPath(const TerrainSpec& spec, const std::vector<glm::vec2>& points, float clearance,
                                  bool closed) {
  // The water counts as ground at 0, a little above its surface.
  auto groundUnder = [&](glm::vec2 p) { return std::max(terrainHeight(spec, p.x, p.y), 0.0f); };
  auto highestAlong = [&](glm::vec2 a, glm::vec2 b) {
    float top = 0.0f;
    for (int i = 0; i <= 40; ++i) top = std::max(top, groundUnder(a + (b - a) * (static_cast<float>(i) / 40.0f)));
    return top;
  };
  std::vector<glm::vec3> path;
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 here = points[i];
    float ground = groundUnder(here);
    if (closed || i > 0) ground = std::max(ground, highestAlong(points[(i + n - 1) % n], here));
    if (closed || i + 1 < n) ground = std::max(ground, highestAlong(here, points[(i + 1) % n]));
    path.emplace_back(here.x, ground + clearance, here.y);
  }
  return path;
}

engine::GameObject& buildSea(engine::Scene& scene, const TerrainSpec& s) {
  engine::GameObject& water = scene.createObject("Water");
  const auto material = engine::makeMaterial(s.palette.water);
  // Only the surface: nothing looks at the water from below or from the side.
  auto addSurface = [](engine::MeshBuilder& mb, const glm::vec2& min, const glm::vec2& max) {
    const glm::vec3 a{min.x, kSeaLevel, min.y}, b{max.x, kSeaLevel, min.y}, c{max.x, kSeaLevel, max.y},
        d{min.x, kSeaLevel, max.y};
    mb.triangle(a, b, c, {0, 1, 0});
    mb.triangle(a, c, d, {0, 1, 0});
  };
  auto addWater = [&](engine::MeshBuilder& mb) {
    scene.createObject("Water", &water).addComponent<engine::MeshRenderer>(mb.build("water"), material);
  };
  // Only where the ground dips under the surface: the rest would be drawn and
  // then hidden. A chunk's lakes are its cells where a level it is drawn at
  // dips under water, rectangles of them one quad, the chunk's quads one mesh.
  const std::vector<float> heights = terrainGrid(s);
  const int n = std::max(2, s.resolution);
  const float cell = s.size / static_cast<float>(n - 1);
  auto world = [&](int index) { return -s.size * 0.5f + static_cast<float>(index) * cell; };
  for (const TerrainChunk& c : terrainChunks(s, heights)) {
    if (c.lowest >= kSeaLevel) continue;
    const std::vector<int> steps = chunkSteps(c);
    engine::MeshBuilder mb;
    // Each row's runs of wet cells, a run carried on down while the next row
    // has the same one.
    struct Run {
      int from, to, firstRow;
    };
    std::vector<Run> open;
    auto close = [&](const Run& run, int endRow) {
      addSurface(mb, {world(run.from), world(run.firstRow)}, {world(run.to), world(endRow)});
    };
    for (int r = c.firstRow; r <= c.lastRow; ++r) {
      std::vector<Run> runs;
      for (int col = c.firstCol; r < c.lastRow && col < c.lastCol; ++col) {
        if (cellSpan(heights, n, c, steps, r, col).low >= kSeaLevel) continue;
        if (!runs.empty() && runs.back().to == col)
          ++runs.back().to;
        else
          runs.push_back({col, col + 1, r});
      }
      for (Run& run : runs) {
        const auto same = std::find_if(open.begin(), open.end(),
                                       [&](const Run& o) { return o.from == run.from && o.to == run.to; });
        if (same != open.end()) run.firstRow = same->firstRow;
      }
      for (const Run& o : open)
        if (std::none_of(runs.begin(), runs.end(), [&](const Run& run) { return run.firstRow == o.firstRow && run.from == o.from; }))
          close(o, r);
      open = std::move(runs);
    }
    addWater(mb);
  }
  // The sea: four quads around the land, out to the horizon, each its own
  // renderer so that it is culled and drawn after the nearer land.
  const float land = s.size * 0.5f, sea = seaFloor(s).halfSize;
  for (const auto& [min, max] : {std::pair(glm::vec2(-sea, -sea), glm::vec2(sea, -land)),
                                 std::pair(glm::vec2(-sea, land), glm::vec2(sea, sea)),
                                 std::pair(glm::vec2(-sea, -land), glm::vec2(-land, land)),
                                 std::pair(glm::vec2(land, -land), glm::vec2(sea, land))}) {
    engine::MeshBuilder mb;
    addSurface(mb, min, max);
    addWater(mb);
  }
  return water;
}

engine::ClosedFloor seaFloor(const TerrainSpec& s) { return {.height = kSeaLevel, .halfSize = s.size * 3.0f}; }

}  // namespace content
