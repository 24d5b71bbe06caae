#include "engine/render/environment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>
#include <glm/gtc/constants.hpp>

#include "engine/render/ground_occluder.h"

namespace {

using namespace engine;

constexpr float kWholeDome = -glm::half_pi<float>();

Environment withFloor(float height, float halfSize) {
  Environment env;
  env.closedFloor = {.height = height, .centre = {1000.0f, -500.0f}, .halfSize = halfSize};
  return env;
}

TEST(SkyLowestElevationTest, TheWholeDomeWhereNoFloorClosesTheViewUnderTheCamera) {
  const struct {
    const char* what;
    Environment env;
    glm::vec3 eye;
    float farClip;
  } cases[] = {
      {"no floor (menus, hangar)", Environment{}, {0, 400, 0}, 20000},
      {"outside the floor's square", withFloor(-10, 5000), {1000, 400, 4600}, 20000},
      {"on its edge", withFloor(-10, 5000), {6000, 400, -500}, 20000},
      {"under the floor", withFloor(-10, 50000), {1000, -20, -500}, 20000},
      {"within the near plane's reach of it", withFloor(-10, 50000), {1000, -9.5f, -500}, 20000},
      {"so high the floor ends at the far plane", withFloor(-10, 50000), {1000, 18500, -500}, 20000},
      {"a damaged floor", withFloor(std::nanf(""), 50000), {1000, 400, -500}, 20000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(skyLowestElevation(c.env, c.eye, 0.5f, c.farClip), kWholeDome) << c.what;
}

TEST(SkyLowestElevationTest, BelowTheCutEveryRayMeetsTheFloorInsideItAndTheView) {
  const struct {
    const char* what;
    glm::vec3 eye;
    float farClip;
    float atMostDegrees;  // how far under the horizon the sky still goes, at most
  } cases[] = {
      {"on the runway", {1000, 2, -500}, 20000, 0.1f},
      {"level flight", {1000, 400, -500}, 20000, 1.5f},
      {"high up", {1000, 9000, -500}, 20000, 31.0f},
      {"a short far plane", {1000, 400, -500}, 2000, 14.0f},
      {"near the floor's edge", {1000 + 59000, 400, -500}, 20000, 23.0f},
  };
  const float near = 0.5f;
  const Environment env = withFloor(-11.75f, 60000);
  const ClosedFloor& floor = env.closedFloor;
  for (const auto& c : cases) {
    const float lowest = skyLowestElevation(env, c.eye, near, c.farClip);
    EXPECT_GT(lowest, kWholeDome) << c.what;
    EXPECT_LT(lowest, 0.0f) << c.what;
    EXPECT_GT(lowest, -glm::radians(c.atMostDegrees)) << c.what << ": the sky goes far under the ground";
    // Any ray a hair under the cut, whichever way it looks, lands on the floor
    // inside its square, well short of the far plane and past the near one.
    for (float down = -lowest + 1e-4f; down < glm::half_pi<float>(); down += 0.05f)
      for (int i = 0; i < 36; ++i) {
        const float azimuth = glm::two_pi<float>() * static_cast<float>(i) / 36.0f;
        const glm::vec3 dir(std::cos(down) * std::cos(azimuth), -std::sin(down), std::cos(down) * std::sin(azimuth));
        const float t = (c.eye.y - floor.height) / -dir.y;
        const glm::vec3 hit = c.eye + dir * t;
        ASSERT_LT(t, c.farClip * 0.95f) << c.what << " at " << glm::degrees(down) << " degrees down";
        ASSERT_GT(t, near * 2.0f) << c.what;
        ASSERT_LE(std::fabs(hit.x - floor.centre.x), floor.halfSize) << c.what;
        ASSERT_LE(std::fabs(hit.z - floor.centre.y), floor.halfSize) << c.what;
      }
  }
}

// Round the dome each column reaches down to the ground's horizon under both
// edges beside it, lowered above the horizon so that the edges' middles, which
// bow up, stay under it too; never lower than asked.
TEST(SkyLowestElevationTest, ColumnsReachDownToTheGroundUnderBothTheirEdges) {
  const float ninf = -std::numeric_limits<float>::infinity();
  const int bins = HorizonCuller::kBins;
  std::vector<float> none(bins, ninf), flat(bins, -0.1f), hills(bins, 0.3f), half(bins, ninf);
  for (int b = 0; b < bins / 2; ++b) half[static_cast<std::size_t>(b)] = 0.3f;  // from +x round to -x through +z
  const float bow = std::cos(glm::pi<float>() / 16.0f);
  const struct {
    const char* what;
    std::vector<float> ground;
    float lowest;
    std::vector<float> want;  // columns 0, 4, 8, 12 of 16 (+x, +z, -x, -z)
  } cases[] = {
      {"no ground known", none, kWholeDome, {kWholeDome, kWholeDome, kWholeDome, kWholeDome}},
      {"ground under the horizon all round", flat, kWholeDome, std::vector<float>(4, std::atan(-0.1f))},
      {"but not under the closed floor's cut", flat, -0.05f, std::vector<float>(4, -0.05f)},
      {"hills all round", hills, kWholeDome, std::vector<float>(4, std::atan(0.3f * bow))},
      {"hills on one side: the columns at its ends meet the open side",
       half, kWholeDome, {kWholeDome, std::atan(0.3f * bow), kWholeDome, kWholeDome}},
      {"a horizon of the wrong size", std::vector<float>(7, 0.3f), -0.2f, std::vector<float>(4, -0.2f)},
  };
  for (const auto& c : cases) {
    const std::vector<float> got = skyColumnsLowest(c.ground, 16, c.lowest);
    ASSERT_EQ(got.size(), 16u) << c.what;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i * 4)], c.want[static_cast<std::size_t>(i)], 1e-5f) << c.what << ", column " << i * 4;
  }
}

}  // namespace
