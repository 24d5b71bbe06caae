#include "content/aircraft/aircraft_geometry.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"

namespace {

// The same triangles, each with three vertices of its own.
std::shared_ptr<engine::Mesh> unshared(const engine::Mesh& m) {
  auto out = std::make_shared<engine::Mesh>("unshared");
  for (const std::uint32_t i : m.indices) {
    out->indices.push_back(static_cast<std::uint32_t>(out->vertices.size()));
    out->vertices.push_back(m.vertices[i]);
  }
  return out;
}

// Camouflage picks a colour per triangle; where a flat quad's halves share
// their corners and come out differently, each half must still get its own.
TEST(AircraftGeometryTest, CamouflagePaintsSharedCornersTriangleByTriangle) {
  const glm::vec4 base{0.5f, 0.55f, 0.6f, 1.0f}, trim{1.0f, 0.0f, 0.0f, 1.0f};
  engine::MeshBuilder mb;
  mb.color(base);
  for (int i = 0; i < 12; ++i) mb.box({3.0f, 0.4f, 5.0f}, engine::trs({i * 3.7f, 0.3f * i, 0.0f}, {0, 20.0f * i, 0}));
  mb.color(trim).box({1, 1, 1}, engine::trs({0, 5, 0}));
  const auto shared = mb.build("shared");
  const auto reference = unshared(*shared);
  content::geometry::camouflage(*shared, base, 0.3f, 1.7f);
  content::geometry::camouflage(*reference, base, 0.3f, 1.7f);

  ASSERT_EQ(shared->indices.size(), reference->indices.size());
  int colours = 0;
  glm::vec4 last{-1.0f};
  for (std::size_t t = 0; t + 2 < shared->indices.size(); t += 3) {
    const glm::vec4 want = reference->vertices[reference->indices[t]].color;
    for (std::size_t k = t; k < t + 3; ++k) {
      ASSERT_LT(shared->indices[k], shared->vertices.size());
      EXPECT_EQ(shared->vertices[shared->indices[k]].color, want) << "triangle " << t / 3;
    }
    if (want != last) ++colours;
    last = want;
  }
  EXPECT_GT(colours, 3) << "the fixture should mix blotches, underside and trim";
  EXPECT_GT(shared->vertices.size(), 13u * 24u) << "some quad's halves should differ and be split";
  EXPECT_LT(shared->vertices.size(), reference->vertices.size());
}

}  // namespace
