/*
 * Checks the terrain first as plain data, the height grid and its division into chunks, and then
 * as scenes built through the engine's catalogue. The scene tests find chunks and water by object
 * name and walk their triangles, covering the full mesh and its coarser levels. Two tests draw
 * with a real GL context and compare pixels; the others need no graphics. Expected heights and
 * counts come from the same TerrainSpec the scene was built with, so the two must stay in step.
 * Where a loop could pass by finding nothing to test, a counter checks afterwards that it did find
 * something.
 */
#include "content/world/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "support/gl_context.h"

namespace {

using content::TerrainSpec;

TEST(TerrainTest, ChunksTileTheGridOnceAndKnowTheirLowestPoint) {
  struct Case {
    int resolution, chunkCells;
  };
  // 160 cells divide evenly into chunks of 16, 19 cells leave a remainder with chunks of 6, and a
  // single cell is smaller than its chunk.
  for (const Case c : {Case{161, 16}, Case{20, 6}, Case{2, 16}}) {
    TerrainSpec spec;
    spec.size = 3000.0f;
    spec.resolution = c.resolution;
    spec.chunkCells = c.chunkCells;
    const std::vector<float> heights = content::terrainGrid(spec);
    const auto chunks = content::terrainChunks(spec, heights);
    const int cells = c.resolution - 1;
    // One counter per cell, while the heights hold one value per point: rows are cells wide here
    // and resolution wide there, and the two strides must not be mixed.
    std::vector<int> covered(static_cast<std::size_t>(cells * cells), 0);
    const float step = spec.size / static_cast<float>(cells);
    for (const auto& chunk : chunks) {
      float lowest = 1e9f;
      for (int r = chunk.firstRow; r <= chunk.lastRow; ++r)
        for (int col = chunk.firstCol; col <= chunk.lastCol; ++col) {
          lowest = std::min(lowest, heights[static_cast<std::size_t>(r * c.resolution + col)]);
          // The last row and column of points are included in a chunk and shared with its
          // neighbour. A cell is named by its lowest corner, so those points start no cell of this
          // chunk and would be counted twice without the test.
          if (r < chunk.lastRow && col < chunk.lastCol) ++covered[static_cast<std::size_t>(r * cells + col)];
        }
      EXPECT_FLOAT_EQ(chunk.lowest, lowest);
      // The land is centred on the origin. With 161 points a step is 18.75, so a chunk starting at
      // column 16 begins at -1500 + 300 = -1200.
      EXPECT_NEAR(chunk.min.x, -1500.0f + static_cast<float>(chunk.firstCol) * step, 1e-2f);
      EXPECT_NEAR(chunk.max.y, -1500.0f + static_cast<float>(chunk.lastRow) * step, 1e-2f);
    }
    // Exactly one catches both a gap, which leaves a zero, and an overlap, which leaves a two.
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }))
        << c.resolution << " points, chunks of " << c.chunkCells;
  }
}

TEST(TerrainTest, WaterCoversEveryPointOfGroundBelowItsLevelAndTheSeaAround) {
  engine::Engine eng;
  TerrainSpec spec;
  const float level = content::kSeaLevel;
  eng.catalogue().add("w", [&](engine::Scene& s) {
    content::buildTerrain(s, spec);
    content::buildSea(s, spec);
  });
  eng.loadSceneNow("w");
  // The water's faces, as triangles on the ground plane; all of them at its level, facing up.
  std::vector<std::array<glm::vec2, 3>> tops;
  for (auto* r : eng.scene().findComponents<engine::MeshRenderer>()) {
    if (r->gameObject().name() != "Water") continue;
    const engine::Mesh& m = *r->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      std::array<glm::vec3, 3> v;
      for (int k = 0; k < 3; ++k)
        v[static_cast<std::size_t>(k)] = glm::vec3(r->transform().localToWorld() * glm::vec4(m.vertices[m.indices[i + static_cast<std::size_t>(k)]].pos, 1.0f));
      for (const glm::vec3& p : v) ASSERT_NEAR(p.y, level, 1e-3f);
      // The y of the cross product is positive when the corners wind so that the face looks up; a
      // triangle without area gives zero and fails as well.
      ASSERT_GT(glm::cross(v[1] - v[0], v[2] - v[0]).y, 0.0f) << "a water face turned away from the sky";
      tops.push_back({glm::vec2(v[0].x, v[0].z), glm::vec2(v[1].x, v[1].z), glm::vec2(v[2].x, v[2].z)});
    }
  }
  // A point is inside a triangle when it lies on the same side of all three edges. Both signs are
  // accepted, so the winding does not matter, and the small tolerance keeps a point on a shared
  // edge from falling between two triangles.
  auto wet = [&](float x, float z) {
    const glm::vec2 p(x, z);
    return std::any_of(tops.begin(), tops.end(), [&](const std::array<glm::vec2, 3>& t) {
      auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
      const float d0 = side(t[0], t[1], p), d1 = side(t[1], t[2], p), d2 = side(t[2], t[0], p);
      return (d0 >= -1e-3f && d1 >= -1e-3f && d2 >= -1e-3f) || (d0 <= 1e-3f && d1 <= 1e-3f && d2 <= 1e-3f);
    });
  };
  // Wherever any level of a chunk draws ground under the water's level, there is water over it.
  int under = 0;
  for (const engine::MeshRenderer* chunk : eng.scene().findComponents<engine::MeshRenderer>()) {
    if (chunk->gameObject().name() != "Terrain chunk") continue;
    // The coarser levels are tested too: their larger triangles cut across the shape of the ground
    // and can dip under the water where the full mesh does not.
    std::vector<const engine::Mesh*> meshes{chunk->mesh.get()};
    for (const engine::MeshLod& lod : chunk->lods) meshes.push_back(lod.mesh.get());
    const glm::mat4 toWorld = chunk->transform().localToWorld();
    for (const engine::Mesh* mesh : meshes)
      for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        std::array<glm::vec3, 3> v;
        for (int k = 0; k < 3; ++k)
          v[static_cast<std::size_t>(k)] = glm::vec3(toWorld * glm::vec4(mesh->vertices[mesh->indices[i + static_cast<std::size_t>(k)]].pos, 1.0f));
        // The y of this cross product is twice the triangle's area seen from above, which is near
        // zero for an upright skirt.
        if (std::fabs(glm::cross(v[1] - v[0], v[2] - v[0]).y) < 1.0f) continue;  // a skirt: it hangs under the ground
        // The samples are weighted averages of the corners, so none can lie under the water if the
        // lowest corner does not.
        if (std::min({v[0].y, v[1].y, v[2].y}) >= level) continue;
        // Weights that add up to one: a point near each corner, one near the middle of each edge,
        // and the centre. A triangle partly under water is tested only at the samples that are
        // under it.
        for (const glm::vec3 w : {glm::vec3(0.98f, 0.01f, 0.01f), glm::vec3(0.01f, 0.98f, 0.01f), glm::vec3(0.01f, 0.01f, 0.98f),
                                  glm::vec3(0.495f, 0.495f, 0.01f), glm::vec3(0.01f, 0.495f, 0.495f),
                                  glm::vec3(0.495f, 0.01f, 0.495f), glm::vec3(1, 1, 1) / 3.0f}) {
          const glm::vec3 p = v[0] * w.x + v[1] * w.y + v[2] * w.z;
          if (p.y >= level) continue;
          ++under;
          ASSERT_TRUE(wet(p.x, p.z)) << "dry lake bed at " << p.x << ", " << p.z;
        }
      }
  }
  EXPECT_GT(under, 0) << "the range has lakes";
  // These are positions on the ground plane, so the second number is the world's z.
  for (const glm::vec2 p : {glm::vec2(20000, 0), glm::vec2(-30000, 60000), glm::vec2(0, -71000)})
    EXPECT_TRUE(wet(p.x, p.y)) << "no sea at " << p.x << ", " << p.y;
  // Ground above the water at every level has none to draw and hide under
  // it: a cell in a block of the coarsest level's with every point dry. And a
  // block with a point under water is wet only about it, not all over.
  const std::vector<float> heights = content::terrainGrid(spec);
  const int n = spec.resolution;
  const float step = spec.size / static_cast<float>(n - 1);
  // Takes a fraction of an index, so that adding 0.5 to a row or column gives the middle of a
  // cell.
  auto world = [&](float index) { return -spec.size * 0.5f + index * step; };
  int dry = 0, dryBesideWater = 0;
  for (int r = 0; r + 1 < n; ++r)
    for (int c = 0; c + 1 < n; ++c) {
      bool blockDry = true;
      // Integer division rounds down to the block's first row: row 6 gives 4, and the points 4 to
      // 8 are read, both ends included because a block of four cells has five points a side. At
      // the edge of the grid the block is cut short.
      for (int i = r / 4 * 4; i <= std::min(r / 4 * 4 + 4, n - 1); ++i)
        for (int j = c / 4 * 4; j <= std::min(c / 4 * 4 + 4, n - 1); ++j)
          blockDry = blockDry && heights[static_cast<std::size_t>(i * n + j)] >= level;
      const bool isWet = wet(world(static_cast<float>(c) + 0.5f), world(static_cast<float>(r) + 0.5f));
      if (blockDry) {
        ++dry;
        EXPECT_FALSE(isWet) << "water under dry ground at row " << r << ", column " << c;
      } else {
        // Counts cells left without water although their block has a point below the level. If
        // water were laid over whole blocks, this would stay zero.
        dryBesideWater += isWet ? 0 : 1;
      }
    }
  EXPECT_GT(dry, 0);
  EXPECT_GT(dryBesideWater, 0);
}

// Looking down over the range across the distances where chunks change
// level: every pixel is ground, none is the clear colour showing through a
// seam between a finer chunk and a coarser one.
TEST(TerrainTest, NoGapsWhereChunksOfDifferentDetailMeet) {
  testing_support::GlContext gl(640, 360);
  ASSERT_TRUE(gl.ok()) << gl.error();
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(640, 360));
    eng.addSubsystem<engine::RenderSystem>(true);
    eng.catalogue().add("t", [](engine::Scene& s) {
      s.createObject("env").addComponent<engine::SceneEnvironment>().environment.fogMode = engine::FogMode::Off;
      content::buildTerrain(s, TerrainSpec{});
      auto& cam = s.createObject("Main Camera");
      cam.transform().setPosition({1500, 2600, -11000});
      cam.transform().setEulerAngles({45, 0, 0});  // nose 45 degrees down, looking north
      auto& c = cam.addComponent<engine::Camera>();
      c.clear = engine::ClearMode::SolidColor;
      // Magenta stands for a hole: strong red and blue with no green is a colour the ground is not
      // expected to have.
      c.backgroundColor = {1, 0, 1, 1};
      c.farClip = 30000;
    });
    eng.loadSceneNow("t");
    eng.step(0.02f);
    int holes = 0;
    const auto pixels = gl.readPixels();
    // Four bytes a pixel. The clear colour reads back as 255, 0, 255, and the limits leave a
    // little room for rounding.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      holes += pixels[i] > 240 && pixels[i + 1] < 15 && pixels[i + 2] > 240 ? 1 : 0;
    EXPECT_EQ(holes, 0);
    if (holes) gl.writePng(testing::TempDir() + "terrain_gaps.png");
  }
}

// Skirts close seams only between levels that can lie side by side: from
// anywhere, over the land, far off it, high above it or under it, no chunk
// is drawn two levels coarser than a neighbour.
TEST(TerrainTest, SideBySideChunksAreNeverTwoLevelsApart) {
  engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(64, 64));
  const TerrainSpec spec;
  eng.catalogue().add("t", [&](engine::Scene& s) { content::buildTerrain(s, spec); });
  eng.loadSceneNow("t");
  // The chunks are kept in the order they are found, and the loops below treat that list as a
  // square grid. This needs the scene to hand them out line by line; in another order, chunks far
  // apart would be compared as neighbours.
  std::vector<const engine::MeshRenderer*> chunks;
  for (const engine::MeshRenderer* r : eng.scene().findComponents<engine::MeshRenderer>())
    if (r->gameObject().name() == "Terrain chunk") chunks.push_back(r);
  // Rounded rather than cut off, so that a root falling just short of a whole number still gives
  // the right side; the assertion then rejects a count that is not a square.
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(chunks.size()))));
  ASSERT_EQ(side * side, static_cast<int>(chunks.size()));
  // The level a chunk would be drawn at from the eye, by the distance to its bounds: 0 for the
  // full mesh, then 1 and up through the coarser ones.
  auto level = [&](const engine::MeshRenderer& r, const glm::vec3& eye) {
    const engine::Mesh* drawn = r.meshAt(r.bounds().distanceTo(eye));
    if (drawn == r.mesh.get()) return 0;
    for (std::size_t l = 0; l < r.lods.size(); ++l)
      if (drawn == r.lods[l].mesh.get()) return static_cast<int>(l) + 1;
    return -1;
  };
  int views = 0, meetings = 0;
  // 17 by 17 positions at seven heights make 2023 views.
  for (float x = -16000; x <= 16000; x += 2000)
    for (float z = -16000; z <= 16000; z += 2000)
      for (const float y : {-200.0f, 0.0f, 300.0f, 900.0f, 1600.0f, 3000.0f, 6000.0f}) {
        const glm::vec3 eye{x, y, z};
        ++views;
        std::vector<int> levels;
        for (const engine::MeshRenderer* r : chunks) levels.push_back(level(*r, eye));
        for (int row = 0; row < side; ++row)
          for (int col = 0; col < side; ++col) {
            const int here = levels[static_cast<std::size_t>(row * side + col)];
            // Looking only one column and one row ahead meets each neighbouring pair once. In
            // these pairs x holds the row and y the column.
            for (const glm::ivec2 next : {glm::ivec2(row, col + 1), glm::ivec2(row + 1, col)}) {
              if (next.x >= side || next.y >= side) continue;
              const int there = levels[static_cast<std::size_t>(next.x * side + next.y)];
              meetings += here != there ? 1 : 0;
              ASSERT_LE(std::abs(here - there), 1) << "from " << x << ", " << y << ", " << z;
            }
          }
      }
  // Without seams between different levels the limit above would hold for nothing, so on average
  // more than one is asked for in each view.
  EXPECT_GT(meetings, views) << "levels meet at seams in most views";
}

TEST(TerrainTest, TheGroundsCellBoundsHoldAtEveryLevelOfDetail) {
  // 74 cells a side: the last chunks are 10 cells wide, drawn at two levels only.
  TerrainSpec spec;
  // 74 cells are four chunks of 16 and one of 10, so the grid is five chunks a side: 16 whole ones
  // and 9 cut narrow along two edges.
  spec.resolution = 75;
  engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(64, 64));
  eng.catalogue().add("t", [&](engine::Scene& s) { content::buildTerrain(s, spec); });
  eng.loadSceneNow("t");
  const auto grounds = eng.scene().findComponents<engine::GroundOccluder>();
  ASSERT_EQ(grounds.size(), 1u);
  const engine::GroundOccluder& g = *grounds[0];
  ASSERT_TRUE(g.usable());
  int levels = 0, samples = 0;
  for (const engine::MeshRenderer* chunk : eng.scene().findComponents<engine::MeshRenderer>()) {
    if (chunk->gameObject().name() != "Terrain chunk") continue;
    std::vector<const engine::Mesh*> meshes{chunk->mesh.get()};
    for (const engine::MeshLod& lod : chunk->lods) meshes.push_back(lod.mesh.get());
    for (const engine::Mesh* mesh : meshes) {
      ++levels;
      for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        // Positions are used as stored in the mesh, without the chunk's transform, so mesh and
        // occluder have to share one frame of reference.
        const glm::vec3 a = mesh->vertices[mesh->indices[i]].pos, b = mesh->vertices[mesh->indices[i + 1]].pos,
                        c = mesh->vertices[mesh->indices[i + 2]].pos;
        if (std::fabs(glm::cross(b - a, c - a).y) < 1.0f) continue;  // a skirt: it hangs under the ground
        // The samples stay off the corners and edges, so that rounding does not put them in the
        // cell next door.
        for (const glm::vec3 w : {glm::vec3(1, 1, 1) / 3.0f, glm::vec3(0.9f, 0.05f, 0.05f), glm::vec3(0.05f, 0.9f, 0.05f),
                                  glm::vec3(0.05f, 0.05f, 0.9f), glm::vec3(0.5f, 0.45f, 0.05f)}) {
          const glm::vec3 p = a * w.x + b * w.y + c * w.z;
          // The origin is a point on the ground plane, so its y is the world's z.
          const int col = static_cast<int>((p.x - g.origin().x) / g.cell());
          const int row = static_cast<int>((p.z - g.origin().y) / g.cell());
          ASSERT_TRUE(row >= 0 && col >= 0 && row < g.rows() && col < g.cols());
          ++samples;
          // A coarse triangle spans several cells and can run above or below the full grid's
          // surface. The floor has to allow for the lowest of these: one higher than the ground
          // drawn would count as hidden what can in fact be seen over it.
          ASSERT_GE(p.y, g.floorAt(row, col) - 0.01f) << "at " << p.x << ", " << p.z;
          ASSERT_LE(p.y, g.ceilingAt(row, col) + 0.01f) << "at " << p.x << ", " << p.z;
        }
      }
    }
  }
  // 48 and 18, 66 meshes in all; a level that was missing would leave its bounds untested.
  EXPECT_EQ(levels, 16 * 3 + 9 * 2);  // whole chunks at three levels, the narrow ones at two
  EXPECT_GT(samples, 0);
}

TEST(TerrainTest, TheGroundHidesChunksBehindHillsWithoutChangingThePicture) {
  testing_support::GlContext gl(320, 180);
  ASSERT_TRUE(gl.ok()) << gl.error();
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(320, 180));
    eng.addSubsystem<engine::RenderSystem>(true);
    // Set while the scene is built and used afterwards to move the one camera from view to view.
    engine::Transform* eye = nullptr;
    eng.catalogue().add("t", [&](engine::Scene& s) {
      s.createObject("env");  // the default sky and fog
      content::buildTerrain(s, TerrainSpec{});
      auto& cam = s.createObject("Main Camera");
      eye = &cam.transform();
      cam.addComponent<engine::Camera>().farClip = 30000;
    });
    eng.loadSceneNow("t");
    auto* occluder = eng.scene().findComponents<engine::GroundOccluder>()[0];
    const TerrainSpec spec;
    // The position is x and z on the ground plane, with the height given above the ground there.
    // Where hides is false the number of hidden chunks is not checked, only that the picture stays
    // the same.
    struct View {
      const char* what;
      glm::vec2 at;
      float above;
      glm::vec3 angles;
      bool hides;  // leaves some chunk out
    };
    const View views[] = {
        {"low over the hills, looking at the mountains", {2500, 3000}, 40, {-2, 30, 0}, true},
        {"low in a valley, banked", {-3000, -1500}, 25, {0, 200, 35}, false},
        {"at the mountains' feet, looking up", {7000, 6000}, 60, {-15, 45, 0}, true},
        {"high over the range, looking down", {0, -8000}, 2500, {35, 0, 0}, false},
    };
    for (const View& v : views) {
      // The height is worked out from a default spec, which must match the one the scene was built
      // with, or the eye could end up inside a hill.
      eye->setPosition({v.at.x, content::terrainHeight(spec, v.at.x, v.at.y) + v.above, v.at.y});
      eye->setEulerAngles(v.angles);
      // Each view is drawn twice from the same place, first with the ground hiding chunks and then
      // without. The count and the pixels of the first frame must be read before the second step
      // replaces them.
      occluder->setEnabled(true);
      eng.step(0.02f);
      const auto culled = gl.readPixels();
      const int hidden = eng.subsystem<engine::RenderSystem>()->stats().hiddenByGround;
      occluder->setEnabled(false);
      eng.step(0.02f);
      // Shows that switching the component off really stops the hiding, which makes the second
      // picture a fair reference.
      EXPECT_EQ(eng.subsystem<engine::RenderSystem>()->stats().hiddenByGround, 0);
      const auto all = gl.readPixels();
      int differ = 0;
      // Compares byte by byte, so differ counts colour channels rather than pixels; a difference
      // of up to 2 is taken as rounding.
      for (std::size_t i = 0; i < all.size(); ++i) differ += std::abs(int(all[i]) - int(culled[i])) > 2 ? 1 : 0;
      EXPECT_EQ(differ, 0) << v.what << " (" << hidden << " hidden)";
      if (differ) gl.writePng(testing::TempDir() + "terrain_hidden.png");
      if (v.hides) {
        // Equal pictures prove little if nothing was left out, so these views must hide at least
        // one chunk.
        EXPECT_GT(hidden, 0) << v.what;
      }
    }
  }
}

// Every terrain chunk's meshes in the scene, level by level, as (vertices, indices).
std::vector<std::pair<std::vector<engine::Vertex>, std::vector<std::uint32_t>>> terrainMeshes(const engine::Scene& scene) {
  std::vector<std::pair<std::vector<engine::Vertex>, std::vector<std::uint32_t>>> meshes;
  for (const engine::MeshRenderer* chunk : scene.findComponents<engine::MeshRenderer>()) {
    if (chunk->gameObject().name() != "Terrain chunk") continue;
    // The vertices and indices are copied, so a result outlives its scene and can be compared
    // after the next load. The full mesh comes first and its coarser levels follow, which lets two
    // builds be matched by position in the list.
    meshes.emplace_back(chunk->mesh->vertices, chunk->mesh->indices);
    for (const engine::MeshLod& lod : chunk->lods) meshes.emplace_back(lod.mesh->vertices, lod.mesh->indices);
  }
  return meshes;
}

// Compares exactly, with no tolerance: a mesh prepared ahead must come out of the same arithmetic
// as one made during the build.
bool sameVertex(const engine::Vertex& a, const engine::Vertex& b) {
  return a.pos == b.pos && a.normal == b.normal && a.color == b.color && a.uv == b.uv;
}

TEST(TerrainTest, MeshesPreparedOnAnotherThreadAreTakenByTheNextTerrainOfTheirSpecOnly) {
  // 74 cells a side, so that chunks of two and of three levels both come ahead.
  TerrainSpec spec;
  spec.resolution = 75;
  TerrainSpec other = spec;
  // Only the seed differs, so this terrain needs just as many meshes and only their content tells
  // them apart.
  other.seed = 8;
  engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(64, 64));
  // The catalogue entry builds whatever this points to, so one scene name serves both specs; build
  // sets it before loading.
  const TerrainSpec* building = &spec;
  eng.catalogue().add("t", [&](engine::Scene& s) { content::buildTerrain(s, *building); });
  // How many chunk meshes a build of the spec made itself, and what it holds.
  auto build = [&](const TerrainSpec& s) {
    building = &s;
    // The counter keeps running over all builds, so only the difference across this load tells
    // what it made itself.
    const int before = content::builtTerrainMeshCount();
    EXPECT_TRUE(eng.loadSceneNow("t"));
    return std::pair(content::builtTerrainMeshCount() - before, terrainMeshes(eng.scene()));
  };

  const auto [madeUnprepared, unprepared] = build(spec);
  ASSERT_EQ(madeUnprepared, 16 * 3 + 9 * 2);
  // Joined at once, so the meshes are complete before the next build asks for them. This tests the
  // handover between threads, not preparing while a scene is loading.
  std::thread([&] { content::prepareTerrainMeshes(spec); }).join();
  const auto [madePrepared, prepared] = build(spec);
  EXPECT_EQ(madePrepared, 0);
  ASSERT_EQ(prepared.size(), unprepared.size());
  for (std::size_t m = 0; m < prepared.size(); ++m) {
    // Indices and vertices must match one for one, so taking prepared meshes can change neither
    // the shape nor the order of the triangles.
    EXPECT_EQ(prepared[m].second, unprepared[m].second) << "mesh " << m;
    ASSERT_EQ(prepared[m].first.size(), unprepared[m].first.size()) << "mesh " << m;
    EXPECT_TRUE(std::equal(prepared[m].first.begin(), prepared[m].first.end(), unprepared[m].first.begin(), sameVertex))
        << "mesh " << m;
  }
  // Taken once: the next build makes its own.
  EXPECT_EQ(build(spec).first, madeUnprepared);

  // Another terrain built first makes its own and drops them, so none go stale.
  content::prepareTerrainMeshes(spec);
  // All 66 meshes are made here although others lie ready, as those belong to another seed. Had
  // they been kept, the build after this one would take them and make none.
  EXPECT_EQ(build(other).first, madeUnprepared);
  EXPECT_EQ(build(spec).first, madeUnprepared);
}

TEST(TerrainTest, EveryTriangleEndsOnAVertexOfItsOwnFaceAndSkirtsShareTheirCorners) {
  TerrainSpec spec;
  spec.resolution = 75;
  engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(64, 64));
  eng.catalogue().add("t", [&](engine::Scene& s) { content::buildTerrain(s, spec); });
  eng.loadSceneNow("t");
  int skirts = 0, skirtVertices = 0;
  for (const auto& [vertices, indices] : terrainMeshes(eng.scene())) {
    // Entries start at -1, meaning that no triangle has ended on the vertex yet.
    std::vector<int> ends(vertices.size(), -1);  // the first triangle ending on each vertex
    std::vector<bool> inSkirt(vertices.size(), false);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      const engine::Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &last = vertices[indices[i + 2]];
      // A triangle without area has no direction: normalising gives NaN, and the comparison below
      // then fails.
      const glm::vec3 face = glm::normalize(glm::cross(b.pos - a.pos, last.pos - a.pos));
      // By OpenGL's default rule a flat-shaded triangle takes its values from its last vertex, so
      // that one has to carry the normal of this face.
      ASSERT_GT(glm::dot(face, last.normal), 0.999f) << "triangle " << i / 3 << " ends on another face's vertex";
      // A reference, so the assignment further down updates the entry. Each triangle is compared
      // with the one before it on the same vertex, and since equality carries over, all of them
      // end up with one colour.
      int& first = ends[indices[i + 2]];
      if (first >= 0) {
        const engine::Vertex& other = vertices[indices[static_cast<std::size_t>(first) * 3 + 2]];
        ASSERT_EQ(other.color, last.color);
      }
      first = static_cast<int>(i / 3);
      // The normal has length one here, so a y near zero means an upright face, whatever its size.
      if (std::fabs(face.y) < 1e-3f) {
        ++skirts;
        for (int k = 0; k < 3; ++k) inSkirt[indices[i + static_cast<std::size_t>(k)]] = true;
      }
    }
    // Counts each vertex once however many skirt triangles use it. One segment of two triangles
    // may use four vertices, which is the limit of 2 * 2; with corners of their own the two
    // triangles would use six and fail.
    skirtVertices += static_cast<int>(std::count(inSkirt.begin(), inSkirt.end(), true));
  }
  ASSERT_GT(skirts, 0);
  // A skirt's segment is two triangles on at most two vertices of its own and two of the surface's.
  EXPECT_LE(skirtVertices, skirts * 2);
}

}  // namespace
