/*
 * Builds small meshes and measures the result instead of comparing it with stored vertex lists.
 * Enclosed volume shows whether faces are missing or inside out, while comparing stored normals
 * with the winding shows whether shading matches the geometry. Bounds, colours and exact triangle
 * and vertex counts cover placement and corner sharing. The last tests feed in degenerate shapes,
 * a mesh with a broken index and a turned bounding box.
 */
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine::Mesh;
using engine::MeshBuilder;

// Volume enclosed by a closed mesh; positive only when every face winds with
// its normal pointing outwards, and short when a face is missing.
float signedVolume(const Mesh& m) {
  // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. On a
  // closed mesh the parts outside the shape cancel, so the mesh may lie anywhere.
  double v = 0.0;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].pos, b = m.vertices[m.indices[t + 1]].pos,
                    c = m.vertices[m.indices[t + 2]].pos;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Each stored normal is the face normal of its triangle (flat shading) and
// agrees with the winding.
void expectFlatNormals(const Mesh& m, const char* what) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    // A triangle without area normalises to NaN here and fails the check below, so slivers are
    // caught too.
    const glm::vec3 n = glm::normalize(glm::cross(b.pos - a.pos, c.pos - a.pos));
    // A failed ASSERT leaves only this helper; the calling test carries on with its next case.
    for (const auto* v : {&a, &b, &c}) ASSERT_NEAR(glm::dot(v->normal, n), 1.0f, 1e-4f) << what << " triangle " << t / 3;
  }
}

// Shoelace formula; the absolute value makes it independent of the outline's direction. The L
// below is 1 x 3 plus 1 x 1, so 4, and extruded by 0.5 it encloses 2.
float polygonArea(const std::vector<glm::vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 u = p[i], w = p[(i + 1) % p.size()];
    a += u.x * w.y - u.y * w.x;
  }
  return std::fabs(a) * 0.5f;
}

TEST(MeshBuilderTest, ClosedShapesAreWoundOutwardsWithFlatNormals) {
  constexpr float kPi = 3.14159265f;
  // An L-shaped (concave) outline, given clockwise to exercise the reversal.
  const std::vector<glm::vec2> ell = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 0}};
  // A hexagonal prism's volume, for the cylinder with 6 segments.
  const float hex = 1.5f * std::sqrt(3.0f) * 0.5f * 0.5f * 2.0f;
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&)> build;
    // The expected volume is positive even for the mirrored box: its scale of -2 would turn the
    // faces inside out and give -2 if the winding were not reversed.
    float volume;
    // -1 skips the count. The cylinder's 24 are 6 sides of two triangles plus 6 for each cap; the
    // L's 20 are 4 for each cap plus 6 sides of two.
    int triangles;
  } cases[] = {
      {"box", [](MeshBuilder& b) { b.box({2, 3, 4}); }, 24.0f, 12},
      {"wedge", [](MeshBuilder& b) { b.wedge({2, 1, 4}); }, 4.0f, 8},
      {"cylinder", [](MeshBuilder& b) { b.cylinder(0.5f, 2.0f, 6); }, hex, 24},
      {"cone", [](MeshBuilder& b) { b.cone(0.5f, 2.0f, 6); }, hex / 3.0f, 12},
      {"sphere", [](MeshBuilder& b) { b.sphere(1.0f, 24, 32); }, 4.0f / 3.0f * kPi, -1},
      {"extruded L", [&](MeshBuilder& b) { b.extrude(ell, 0.5f); }, polygonArea(ell) * 0.5f, 4 * 2 + 6 * 2},
      {"mirrored box", [](MeshBuilder& b) { b.box({1, 1, 1}, engine::trs({5, 0, 0}, {0, 30, 0}, {-2, 1, 1})); }, 2.0f, 12},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.build(b);
    const auto mesh = b.build(c.what);
    if (c.triangles >= 0) {
      EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.what;
    }
    // The 2 % is for the sphere, whose flat facets enclose slightly less than a true ball. It
    // still exposes a lost face: one side of a centred box carries a sixth of the volume.
    EXPECT_NEAR(signedVolume(*mesh), c.volume, c.volume * 0.02f) << c.what;
    expectFlatNormals(*mesh, c.what);
  }
}

TEST(MeshBuilderTest, AppendPlacesColoursAndBoundsTheParts) {
  const auto wing = MeshBuilder().color({1, 0, 0, 1}).box({4, 0.2f, 1}).build();
  MeshBuilder plane;
  // A cylinder stands along y, so the 90 degrees about x lay its length of 6 along z, from -3 to
  // 3.
  plane.color({0.5f, 0.5f, 0.5f, 1}).cylinder(0.5f, 6, 8, engine::trs({0, 0, 0}, {90, 0, 0}));
  plane.append(*wing, engine::trs({3, 0, 0}));
  plane.append(*wing, engine::trs({-3, 0, 0}, {0, 0, 0}, {-1, 1, 1}));  // mirrored copy keeps its winding
  const auto mesh = plane.build("plane");
  // The wings are 4 wide and centred at x = 3 and -3, so they reach 3 + 2 = 5 on either side.
  EXPECT_NEAR(mesh->bounds().min.x, -5.0f, 1e-4f);
  EXPECT_NEAR(mesh->bounds().max.x, 5.0f, 1e-4f);
  EXPECT_NEAR(mesh->bounds().min.z, -3.0f, 1e-4f);  // the fuselage was turned onto z
  EXPECT_NEAR(mesh->bounds().max.z, 3.0f, 1e-4f);
  expectFlatNormals(*mesh, "plane");
  int red = 0;
  // Appended parts keep their own red although the builder's current colour is grey, so red
  // vertices count exactly the two wings.
  for (const auto& v : mesh->vertices) red += v.color == glm::vec4(1, 0, 0, 1) ? 1 : 0;
  EXPECT_EQ(red, 2 * 24);  // a box's faces share their corners
}

// Flat quads share their corners; a folded one must not, or its halves would
// share one normal. A standing box is a box without its underside.
TEST(MeshBuilderTest, QuadsShareCornersOnlyWhenFlat) {
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&)> build;
    // The folded quad needs three vertices for each half. With a corner collapsed, the second
    // triangle has no area and is dropped, leaving 1 and 3. The standing box has five faces, hence
    // 10 and 20.
    int triangles, vertices;
  } cases[] = {
      {"flat quad", [](MeshBuilder& b) { b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}); }, 2, 4},
      {"flat quad, wound to face down",
       [](MeshBuilder& b) { b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, -1, 0}); }, 2, 4},
      {"folded quad", [](MeshBuilder& b) { b.quad({0, 0, 0}, {1, 0, 0}, {1, 0.5f, 1}, {0, 0, 1}, {0, 1, 0}); }, 2, 6},
      {"quad with a corner collapsed",
       [](MeshBuilder& b) { b.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 1, 0}); }, 1, 3},
      {"standing box, turned", [](MeshBuilder& b) { b.standingBox({2, 3, 4}, engine::trs({1, 2, 3}, {0, 40, 0})); },
       10, 20},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    c.build(b);
    const auto mesh = b.build();
    EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.what;
    EXPECT_EQ(static_cast<int>(mesh->vertices.size()), c.vertices) << c.what;
    expectFlatNormals(*mesh, c.what);
  }
  const auto standing = MeshBuilder().standingBox({2, 3, 4}).build();
  for (const auto& v : standing->vertices) EXPECT_GT(v.normal.y, -0.5f) << "a standing box has no underside";
  // The origin stays at the middle of the height, not at the foot: 3 high gives -1.5.
  EXPECT_NEAR(standing->bounds().min.y, -1.5f, 1e-5f);
  // The loop above only compares normals with the winding, which would also hold for a quad facing
  // the wrong way. This pins the side to the direction passed last.
  const auto down = MeshBuilder().quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, -1, 0}).build();
  EXPECT_LT(down->vertices[0].normal.y, -0.99f);
}

TEST(MeshBuilderTest, HeightfieldSpansItsSizeAndColoursBySlope) {
  // 3 x 3 grid: a ridge along the middle row.
  const std::vector<float> h = {0, 0, 0, 1, 1, 1, 0, 0, 0};
  std::vector<float> slopes;
  const auto mesh = MeshBuilder()
                        .heightfield(h, 3, 3, {100, 10, 50},
                                     [&](float height, float slope) {
                                       slopes.push_back(slope);
                                       return glm::vec4(height / 10.0f, 0, 0, 1);
                                     })
                        .build();
  EXPECT_EQ(mesh->triangleCount(), 8);
  EXPECT_NEAR(mesh->bounds().min.x, -50, 1e-4f);
  EXPECT_NEAR(mesh->bounds().max.z, 25, 1e-4f);
  EXPECT_NEAR(mesh->bounds().max.y, 10, 1e-4f);
  for (const auto& v : mesh->vertices) EXPECT_GT(v.normal.y, 0.0f);  // all face up
  // The colour function runs once a triangle: 2 x 2 cells of two triangles each.
  ASSERT_EQ(slopes.size(), 8u);
  // Slope is 0 on level ground and approaches 1 on a wall. Every triangle here joins the ridge to
  // a flat edge row, so none may reach either end.
  for (float s : slopes) {
    EXPECT_GT(s, 0.0f);
    EXPECT_LT(s, 1.0f);
  }
}

TEST(MeshBuilderTest, HeightfieldTrianglesShareGridPointsAndEachEndsOnAVertexOfItsOwnFace) {
  struct Case {
    const char* what;
    int rows, cols;
    glm::mat4 at;
  } cases[] = {
      {"one cell", 2, 2, glm::mat4(1.0f)},
      {"a chunk", 17, 17, engine::trs({300, 0, -200})},
      {"narrow, turned and stretched", 3, 7, engine::trs({5, 2, -3}, {0, 30, 0}, {2, 1, 3})},
      {"mirrored", 4, 5, engine::trs({}, {}, {-1, 1, 1})},
  };
  for (const Case& c : cases) {
    std::vector<float> h;
    for (int r = 0; r < c.rows; ++r)
      for (int col = 0; col < c.cols; ++col) h.push_back(std::sin(static_cast<float>(r * 3 + col * 7)) * 4.0f);
    // Left as it is, one NaN would spread to the normals and colours of each triangle touching
    // that point.
    h[1] = NAN;  // drawn at 0
    // The colour tells the height and slope it was asked for.
    const auto colorOf = [](float height, float slope) { return glm::vec4(height / 8.0f + 0.5f, slope, 0, 1); };
    const auto mesh = MeshBuilder().heightfield(h, c.rows, c.cols, {40, 1, 30}, colorOf, c.at).build();
    // Two triangles a cell: the 17 x 17 chunk has 512, so at most 514 vertices instead of the 1536
    // that unshared corners would take.
    const int triangles = 2 * (c.rows - 1) * (c.cols - 1);
    ASSERT_EQ(mesh->triangleCount(), triangles) << c.what;
    EXPECT_TRUE(mesh->facesOnLastVertex) << c.what;
    // A vertex a triangle, and one for each grid corner no triangle ends on.
    EXPECT_LE(static_cast<int>(mesh->vertices.size()), triangles + 2) << c.what;
    // Normals go through the inverse transpose, which keeps them perpendicular to the surface
    // under an uneven scale such as (2, 1, 3).
    const glm::vec3 up = glm::normalize(glm::transpose(glm::inverse(glm::mat3(c.at))) * glm::vec3(0, 1, 0));
    // Height and slope are given to the colour function before the placement applies, so it is
    // undone first. Otherwise the case raised by 2 would be off by 2 / 8 = 0.25 in red.
    const glm::mat4 toGrid = glm::inverse(c.at);
    std::vector<int> endsOn(mesh->vertices.size(), 0);
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
      const engine::Vertex &a = mesh->vertices[mesh->indices[t]], &b = mesh->vertices[mesh->indices[t + 1]],
                           &last = mesh->vertices[mesh->indices[t + 2]];
      ++endsOn[mesh->indices[t + 2]];
      const glm::vec3 n = glm::normalize(glm::cross(b.pos - a.pos, last.pos - a.pos));
      // Only the last corner is checked, since the other two may carry the normal and colour of a
      // neighbouring triangle.
      EXPECT_NEAR(glm::dot(last.normal, n), 1.0f, 1e-4f) << c.what << ": triangle " << t / 3 << "'s normal";
      EXPECT_GT(glm::dot(n, up), 0.0f) << c.what << ": triangle " << t / 3 << " faces down";
      glm::vec3 g[3];
      for (int k = 0; k < 3; ++k)
        g[k] = glm::vec3(toGrid * glm::vec4(mesh->vertices[mesh->indices[t + static_cast<std::size_t>(k)]].pos, 1.0f));
      // Mirroring reverses the winding as seen in grid space, so the sign of this normal's y means
      // nothing and the slope takes its absolute value.
      const glm::vec3 m = glm::cross(g[1] - g[0], g[2] - g[0]);
      const glm::vec4 want = colorOf((g[0].y + g[1].y + g[2].y) / 3.0f, 1.0f - std::fabs(m.y) / glm::length(m));
      EXPECT_NEAR(last.color.r, want.r, 1e-4f) << c.what << ": triangle " << t / 3 << "'s height";
      EXPECT_NEAR(last.color.g, want.g, 1e-4f) << c.what << ": triangle " << t / 3 << "'s slope";
    }
    EXPECT_TRUE(std::all_of(endsOn.begin(), endsOn.end(), [](int n) { return n <= 1; }))
        << c.what << ": two triangles end on one vertex";
  }
}

TEST(MeshBuilderTest, BadInputBuildsNothingAndKeepsGoing) {
  // One builder takes all the bad calls, so each must leave it empty and still usable for the good
  // box at the end.
  MeshBuilder b;
  b.heightfield({1, 2, 3}, 3, 3, {1, 1, 1});                     // too few heights
  b.heightfield({1, 2}, 1, 2, {1, 1, 1});                        // not a grid
  b.extrude({{0, 0}, {1, 1}, {2, 2}}, 1.0f);                     // no area
  b.extrude({}, 1.0f);
  b.box({0, 0, 0});                                              // flat to nothing
  EXPECT_EQ(b.vertexCount(), 0);
  const auto mesh = b.box({1, 1, 1}).build();
  EXPECT_EQ(mesh->triangleCount(), 12);
}

TEST(MeshTest, ValidateDropsTrianglesThatPointPastTheVertices) {
  auto mesh = MeshBuilder().box({1, 1, 1}).build();
  // A whole triple is added, so the index list stays a multiple of three and only the 999, far
  // past the box's 24 vertices, is wrong.
  mesh->indices.push_back(0);
  mesh->indices.push_back(1);
  mesh->indices.push_back(999);
  EXPECT_FALSE(mesh->validate());
  EXPECT_EQ(mesh->triangleCount(), 12);
  // The first call both reports the bad triangle and removes it, so a second one finds nothing.
  EXPECT_TRUE(mesh->validate());
}

TEST(BoundsTest, TransformedBoxEnclosesTheTurnedCorners) {
  const engine::Bounds unit = engine::Bounds::fromCenterExtents({0, 0, 0}, {1, 1, 1});
  const engine::Bounds turned = unit.transformed(engine::trs({10, 0, 0}, {0, 45, 0}));
  EXPECT_NEAR(turned.center().x, 10, 1e-5f);
  // Corners at (1, 1) in x and z swing onto an axis at 45 degrees, reaching sqrt(2); y is the axis
  // of the turn and keeps its extent.
  EXPECT_NEAR(turned.extents().x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(turned.extents().y, 1, 1e-5f);
  EXPECT_TRUE(engine::Bounds{}.transformed(engine::trs({1, 2, 3})).empty);
}

}  // namespace
