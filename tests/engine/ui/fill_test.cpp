/*
 * Checks which part of the unit rect a partly filled image covers. fillShape returns a list of
 * triangle fans, and the helpers here measure their area and test whether a point lies in one of
 * them. The table test probes points on both sides of the fill's edge, and the later tests check
 * exact radial areas and out-of-range arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/image.h"

using engine::FillMethod;
using engine::fillShape;

namespace {

// Sums half the absolute cross product of the triangles around fan[0]. The unit square gives two
// triangles of 0.5, so 1. Absolute values make the winding irrelevant, but overlapping triangles
// would count twice. Writing i + 1 < size() rather than subtracting from the unsigned size keeps
// an empty fan at 0.
float fanArea(const std::vector<glm::vec2>& fan) {
  float a = 0.0f;
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
    a += 0.5f * std::fabs(u.x * v.y - u.y * v.x);
  }
  return a;
}

// A point is outside when the three edge cross products have mixed signs. This works for either
// winding, and a point on an edge counts as inside, so the probe points must keep clear of the
// fill's boundary.
bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

bool covers(const std::vector<std::vector<glm::vec2>>& shape, glm::vec2 p) {
  for (const auto& fan : shape)
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
      if (inTriangle(p, fan[0], fan[i], fan[i + 1])) return true;
  return false;
}

// Points are in the unit rect with y up. The meaning of origin depends on the method: 0 and 1 are
// left and right for horizontal, bottom and top for vertical, while radial counts bottom, right,
// top, left from 0 to 3.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  std::vector<glm::vec2> covered;
  std::vector<glm::vec2> uncovered;
};

}  // namespace

TEST(ImageFill, CoversTheExpectedPartOfTheRect) {
  const std::vector<FillCase> cases = {
      {"horizontal from left", FillMethod::Horizontal, 0, 0.3f, true, {{0.1f, 0.5f}, {0.29f, 0.9f}}, {{0.31f, 0.5f}, {0.9f, 0.1f}}},
      {"horizontal from right", FillMethod::Horizontal, 1, 0.3f, true, {{0.9f, 0.5f}, {0.71f, 0.1f}}, {{0.69f, 0.5f}, {0.1f, 0.5f}}},
      {"vertical from bottom", FillMethod::Vertical, 0, 0.25f, true, {{0.5f, 0.1f}}, {{0.5f, 0.3f}}},
      {"vertical from top", FillMethod::Vertical, 1, 0.25f, true, {{0.5f, 0.9f}}, {{0.5f, 0.7f}}},
      // A quarter clockwise from the bottom sweeps through the lower left.
      {"radial bottom clockwise", FillMethod::Radial360, 0, 0.25f, true, {{0.2f, 0.2f}}, {{0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}}},
      {"radial bottom counter-clockwise", FillMethod::Radial360, 0, 0.25f, false, {{0.8f, 0.2f}}, {{0.2f, 0.2f}, {0.8f, 0.8f}}},
      {"radial top clockwise", FillMethod::Radial360, 2, 0.25f, true, {{0.8f, 0.8f}}, {{0.2f, 0.8f}, {0.2f, 0.2f}}},
      {"radial left counter-clockwise", FillMethod::Radial360, 3, 0.25f, false, {{0.2f, 0.2f}}, {{0.2f, 0.8f}, {0.8f, 0.2f}}},
      {"radial right clockwise, three quarters", FillMethod::Radial360, 1, 0.75f, true,
       {{0.8f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.8f}}, {{0.8f, 0.8f}}},
      {"radial thin slice", FillMethod::Radial360, 0, 0.05f, true, {{0.45f, 0.02f}}, {{0.55f, 0.02f}, {0.3f, 0.1f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shape = fillShape(c.method, c.origin, c.amount, c.clockwise);
    float area = 0.0f;
    for (const auto& fan : shape) area += fanArea(fan);
    // A radial amount is a share of the turn, not of the area. The thin slice of 0.05 turns 18
    // degrees and covers 0.125 * tan(18°), about 0.041, so a comparison with the amount would
    // fail.
    if (c.method != FillMethod::Radial360) {
      EXPECT_NEAR(area, c.amount, 1e-5f);
    }
    for (glm::vec2 p : c.covered) EXPECT_TRUE(covers(shape, p)) << p.x << "," << p.y;
    for (glm::vec2 p : c.uncovered) EXPECT_FALSE(covers(shape, p)) << p.x << "," << p.y;
  }
}

TEST(ImageFill, RadialAreaFollowsTheSquareEdge) {
  // Quarter turns of a square from an edge midpoint cover exactly a quarter.
  for (int origin = 0; origin < 4; ++origin)
    for (bool cw : {true, false}) {
      float area = 0.0f;
      // An amount of 0.5 is half a turn. Its edge is a straight line through the centre, which
      // halves the square from whichever side and in whichever direction it starts.
      for (const auto& fan : fillShape(FillMethod::Radial360, origin, 0.5f, cw)) area += fanArea(fan);
      EXPECT_NEAR(area, 0.5f, 1e-5f) << origin << cw;
    }
  // An eighth from the bottom reaches the corner: a triangle of 1/8.
  float eighth = 0.0f;
  for (const auto& fan : fillShape(FillMethod::Radial360, 0, 0.125f, true)) eighth += fanArea(fan);
  EXPECT_NEAR(eighth, 0.125f, 1e-5f);
}

TEST(ImageFill, OutOfRangeAmountsAndOriginsAreClamped) {
  EXPECT_TRUE(fillShape(FillMethod::Radial360, 0, 0.0f, true).empty());
  EXPECT_TRUE(fillShape(FillMethod::Horizontal, 0, -2.0f, true).empty());
  // NaN fails every ordered comparison, so a plain range check could let it through; it must count
  // as nothing filled.
  EXPECT_TRUE(fillShape(FillMethod::Vertical, 0, std::nanf(""), true).empty());
  // An amount of 7 acts as 1 and gives a single fan over the whole square, not several turns laid
  // over each other.
  const auto full = fillShape(FillMethod::Radial360, 0, 7.0f, true);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NEAR(fanArea(full[0]), 1.0f, 1e-6f);
  // Origin 9 on a horizontal fill behaves as the right edge (the last valid one).
  EXPECT_TRUE(covers(fillShape(FillMethod::Horizontal, 9, 0.2f, true), {0.9f, 0.5f}));
}
