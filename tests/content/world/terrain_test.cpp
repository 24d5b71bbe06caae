#include "content/world/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "support/gl_context.h"

namespace {

using content::TerrainSpec;

TEST(TerrainTest, ChunksTileTheGridOnceAndKnowTheirLowestPoint) {
  struct Case {
    int resolution, chunkCells;
  };
  for (const Case c : {Case{161, 16}, Case{20, 6}, Case{2, 16}}) {
    TerrainSpec spec;
    spec.size = 3000.0f;
    spec.resolution = c.resolution;
    spec.chunkCells = c.chunkCells;
    const std::vector<float> heights = content::terrainGrid(spec);
    const auto chunks = content::terrainChunks(spec, heights);
    const int cells = c.resolution - 1;
    std::vector<int> covered(static_cast<std::size_t>(cells * cells), 0);
    const float step = spec.size / static_cast<float>(cells);
    for (const auto& chunk : chunks) {
      float lowest = 1e9f;
      for (int r = chunk.firstRow; r <= chunk.lastRow; ++r)
        for (int col = chunk.firstCol; col <= chunk.lastCol; ++col) {
          lowest = std::min(lowest, heights[static_cast<std::size_t>(r * c.resolution + col)]);
          if (r < chunk.lastRow && col < chunk.lastCol) ++covered[static_cast<std::size_t>(r * cells + col)];
        }
      EXPECT_FLOAT_EQ(chunk.lowest, lowest);
      EXPECT_NEAR(chunk.min.x, -1500.0f + static_cast<float>(chunk.firstCol) * step, 1e-2f);
      EXPECT_NEAR(chunk.max.y, -1500.0f + static_cast<float>(chunk.lastRow) * step, 1e-2f);
    }
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }))
        << c.resolution << " points, chunks of " << c.chunkCells;
  }
}

TEST(TerrainTest, WaterCoversEveryPointOfGroundBelowItsLevelAndTheSeaAround) {
  engine::Engine eng;
  TerrainSpec spec;
  const float level = content::kSeaLevel;
  eng.catalogue().add("w", [&](engine::Scene& s) { content::buildSea(s, spec); });
  eng.loadSceneNow("w");
  std::vector<engine::Bounds> slabs;
  for (auto* r : eng.scene().findComponents<engine::MeshRenderer>()) slabs.push_back(r->bounds());
  auto wet = [&](float x, float z) {
    return std::any_of(slabs.begin(), slabs.end(), [&](const engine::Bounds& b) {
      return b.contains({x, level - 0.01f, z}) && std::abs(b.max.y - level) < 1e-3f;
    });
  };
  const std::vector<float> heights = content::terrainGrid(spec);
  const int n = spec.resolution;
  const float step = spec.size / static_cast<float>(n - 1);
  int under = 0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (heights[static_cast<std::size_t>(r * n + c)] < level) {
        ++under;
        const float x = -spec.size * 0.5f + static_cast<float>(c) * step, z = -spec.size * 0.5f + static_cast<float>(r) * step;
        EXPECT_TRUE(wet(x, z)) << "dry lake bed at " << x << ", " << z;
      }
  EXPECT_GT(under, 0) << "the range has lakes";
  for (const glm::vec2 p : {glm::vec2(20000, 0), glm::vec2(-30000, 60000), glm::vec2(0, -71000)})
    EXPECT_TRUE(wet(p.x, p.y)) << "no sea at " << p.x << ", " << p.y;
  // Dry land has none to draw and hide.
  int dry = 0;
  for (const auto& chunk : content::terrainChunks(spec, heights))
    if (chunk.lowest > level + 1.0f) {
      const glm::vec2 centre = (chunk.min + chunk.max) * 0.5f;
      dry += wet(centre.x, centre.y) ? 0 : 1;
    }
  EXPECT_GT(dry, 0);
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
      c.backgroundColor = {1, 0, 1, 1};
      c.farClip = 30000;
    });
    eng.loadSceneNow("t");
    eng.step(0.02f);
    int holes = 0;
    const auto pixels = gl.readPixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      holes += pixels[i] > 240 && pixels[i + 1] < 15 && pixels[i + 2] > 240 ? 1 : 0;
    EXPECT_EQ(holes, 0);
    if (holes) gl.writePng(testing::TempDir() + "terrain_gaps.png");
  }
}

}  // namespace
