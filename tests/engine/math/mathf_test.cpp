/*
 * Checks the interpolation, angle and rounding helpers against worked values, then the seeded
 * random generator. The tests share no state. Most compare one call with a known result, while the
 * damping and random tests loop, since what they check only shows over many calls in a row.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(MathfTest, LerpClampsT) {
  EXPECT_FLOAT_EQ(engine::lerp(0.0f, 10.0f, 0.25f), 2.5f);
  // Without the clamp these two would give -10 and 30.
  EXPECT_FLOAT_EQ(engine::lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::lerp(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathfTest, LerpAngleTakesTheShorterArcAcross0And360) {
  struct Case {
    float a, b, t, expected;
  } cases[] = {
      {350, 10, 0.5f, 360},  // across 360, not back through 180
      {10, 350, 0.5f, 0},
      {0, 180, 0.5f, 90},
      {0, 190, 0.5f, -85},
      {720, 10, 1.0f, 730},  // the result is a + d, unwrapped
      {90, 90, 0.5f, 90},
  };
  // From 0 to 190 the short way is -170, so half of it gives -85; an exact half turn, 0 to 180,
  // goes the positive way.
  for (const Case& c : cases) EXPECT_NEAR(engine::lerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << "->" << c.b;
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershoot) {
  for (float target : {10.0f, -3.0f}) {
    // v carries the speed from one call to the next, so it must live outside the step loop and
    // start at zero for each target.
    float x = 0.0f, v = 0.0f;
    float prevDist = std::abs(target - x);
    for (int i = 0; i < 200; ++i) {
      x = engine::smoothDamp(x, target, v, 0.3f, 0.02f);
      const float dist = std::abs(target - x);
      EXPECT_LE(dist, prevDist + 1e-6f);
      EXPECT_TRUE(target > 0 ? x <= target : x >= target) << "overshoot at step " << i;
      prevDist = dist;
    }
    EXPECT_NEAR(x, target, 1e-3f);
  }
  float v = 0.0f;
  EXPECT_FLOAT_EQ(engine::smoothDamp(5.0f, 5.0f, v, 0.3f, 0.02f), 5.0f);
  EXPECT_FLOAT_EQ(engine::smoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f);  // a paused frame moves nothing
}

TEST(MathfTest, RoundHalfEvenAndAngles) {
  EXPECT_EQ(engine::roundHalfEven(2.5f), 2.0f);
  EXPECT_EQ(engine::roundHalfEven(3.5f), 4.0f);
  EXPECT_EQ(engine::roundHalfEven(-2.5f), -2.0f);
  EXPECT_FLOAT_EQ(engine::wrapAngle360(-90.0f), 270.0f);
  EXPECT_FLOAT_EQ(engine::wrapAngle360(360.0f), 0.0f);
  EXPECT_FLOAT_EQ(engine::deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(engine::moveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(engine::moveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(RandomTest, RangesAndSeeds) {
  // Equal seeds must give equal streams, so every draw from a inside the loop is paired with the
  // same draw from b.
  engine::Random a(7), b(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = a.range(0, 2);
    EXPECT_EQ(n, b.range(0, 2));
    EXPECT_TRUE(n == 0 || n == 1);  // integer ranges exclude the maximum
    sawMin |= n == 0;
    sawTop |= n == 1;
    const float f = a.range(-270.0f, 270.0f);
    EXPECT_EQ(f, b.range(-270.0f, 270.0f));
    EXPECT_GE(f, -270.0f);
    EXPECT_LE(f, 270.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // An empty range gives back its single bound.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(0.5f, 0.5f), 0.5f);
}

}  // namespace
