/*
 * Checks that simplifiedMesh, given a cell size, drops triangles without losing a shape's outline,
 * colour or facing. A fine sphere is reduced and measured against its source. A thin plate is then
 * simplified with cells larger and smaller than its thickness.
 */
#include "engine/render/mesh_simplify.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/mesh_builder.h"

namespace {

using engine::Mesh;
using engine::MeshBuilder;

// Here t is the offset of the triangle's first index, a multiple of three, not the triangle's
// number.
glm::vec3 faceCentre(const Mesh& m, std::size_t t) {
  return (m.vertices[m.indices[t]].pos + m.vertices[m.indices[t + 1]].pos + m.vertices[m.indices[t + 2]].pos) / 3.0f;
}

TEST(MeshSimplifyTest, AFineSphereKeepsItsShapeAndSidesWithFewerFaces) {
  const auto sphere = MeshBuilder().color({0.2f, 0.4f, 0.6f, 1}).sphere(5.0f, 24, 48).build("sphere");
  const auto coarse = engine::simplifiedMesh(*sphere, 1.0f, "coarse");
  ASSERT_NE(coarse, nullptr);
  EXPECT_LT(coarse->triangleCount(), sphere->triangleCount() / 3);
  EXPECT_GT(coarse->triangleCount(), 50);
  for (const engine::Vertex& v : coarse->vertices) {
    // The tolerance is the cell size, 1, which bounds how far merging may shift the surface.
    EXPECT_NEAR(glm::length(v.pos), 5.0f, 1.0f);
    EXPECT_EQ(v.color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
  }
  // The sphere is centred on the origin, so a face's centre doubles as its outward direction.
  for (std::size_t t = 0; t + 2 < coarse->indices.size(); t += 3)
    EXPECT_GT(glm::dot(coarse->vertices[coarse->indices[t]].normal, faceCentre(*coarse, t)), 0.0f) << "face " << t / 3;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(coarse->bounds().min[axis], sphere->bounds().min[axis], 1.0f);
    EXPECT_NEAR(coarse->bounds().max[axis], sphere->bounds().max[axis], 1.0f);
  }
}

TEST(MeshSimplifyTest, AThinPlateKeepsBothFacesAndFineCellsKeepEveryFace) {
  const auto plate = MeshBuilder().box({4.0f, 0.1f, 4.0f}).build("plate");
  // Its top and bottom fall into the same cubes: still seen from above and below.
  const auto coarse = engine::simplifiedMesh(*plate, 0.5f, "coarse");
  ASSERT_NE(coarse, nullptr);
  int up = 0, down = 0;
  // Merging the top with the bottom would blend opposite normals and leave one side, or neither,
  // facing its way.
  for (const engine::Vertex& v : coarse->vertices) {
    up += v.normal.y > 0.9f ? 1 : 0;
    down += v.normal.y < -0.9f ? 1 : 0;
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0);

  // Corners lie at least 0.1 apart, so no cell of 0.01 holds two different ones and nothing
  // collapses.
  const auto fine = engine::simplifiedMesh(*plate, 0.01f, "fine");
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->triangleCount(), plate->triangleCount());
}

}  // namespace
