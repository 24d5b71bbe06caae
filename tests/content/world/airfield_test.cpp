#include "content/world/airfield.h"

#include <gtest/gtest.h>

#include "content/world/terrain.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Every level of a woods patch stands the same trees, only simpler, and the
// levels take over at rising distances down to none at all.
TEST(AirfieldTest, WoodsPatchesKeepTheirTreesAtEveryLevel) {
  content::TerrainSpec spec;
  engine::Engine eng;
  eng.catalogue().add("w", [&](engine::Scene& s) { content::scatterTrees(s, spec, 300, 5); });
  eng.loadSceneNow("w");
  // Triangles a tree has at each level: six crown sides and five trunk sides
  // of two, then the crown alone, then a four-sided crown.
  const int perTree[] = {16, 6, 4};
  int trees = 0, patches = 0;
  for (const engine::MeshRenderer* patch : eng.scene().findComponents<engine::MeshRenderer>()) {
    ASSERT_EQ(patch->lods.size(), 3u);
    ++patches;
    const int count = patch->mesh->triangleCount() / perTree[0];
    EXPECT_EQ(patch->mesh->triangleCount(), count * perTree[0]);
    float from = 0.0f;
    for (std::size_t i = 0; i < patch->lods.size(); ++i) {
      const engine::MeshLod& lod = patch->lods[i];
      EXPECT_GT(lod.fromDistance, from);
      from = lod.fromDistance;
      if (i + 1 == patch->lods.size()) {
        EXPECT_EQ(lod.mesh, nullptr) << "past the haze nothing is drawn";
        continue;
      }
      ASSERT_NE(lod.mesh, nullptr);
      EXPECT_EQ(lod.mesh->triangleCount(), count * perTree[i + 1]) << "level " << i + 1;
      // The same trees: the simpler crowns cover the same ground, under the same tops.
      const engine::Bounds near = patch->mesh->bounds(), simpler = lod.mesh->bounds();
      EXPECT_NEAR(simpler.max.y, near.max.y, 1e-3f);
      for (int axis : {0, 2}) {
        EXPECT_LE(simpler.min[axis], near.min[axis] + 7.0f);
        EXPECT_GE(simpler.max[axis], near.max[axis] - 7.0f);
      }
    }
    trees += count;
  }
  EXPECT_GT(patches, 4);
  EXPECT_EQ(trees, 300);
}

}  // namespace
