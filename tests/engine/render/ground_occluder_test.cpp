#include "engine/render/ground_occluder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

Bounds box(glm::vec3 min, glm::vec3 max) {
  Bounds b;
  b.encapsulate(min);
  b.encapsulate(max);
  return b;
}

// Flat ground 6 km square in 100 m cells with a ridge 300 m high across it,
// 1000-1200 m along x and 1000-3000 m along z.
class GroundOccluderTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    load("ground", [&](Scene& s) {
      ground = &s.createObject("Ground").addComponent<GroundOccluder>();
      ground->setCells(60, 60, 100.0f, {0, 0}, ridge(), ridge());
    });
  }
  static std::vector<float> ridge() {
    std::vector<float> heights(60 * 60, 0.0f);
    for (int r = 10; r < 30; ++r)
      for (int c = 10; c < 12; ++c) heights[static_cast<std::size_t>(r * 60 + c)] = 300.0f;
    return heights;
  }
  // Asks for the boxes nearest first, as the renderer does.
  std::vector<bool> hidden(const glm::vec3& eye, std::vector<Bounds> boxes) const {
    HorizonCuller culler(eye, {ground});
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return HorizonCuller::distanceAlongGround(eye, boxes[a]) < HorizonCuller::distanceAlongGround(eye, boxes[b]);
    });
    std::vector<bool> out(boxes.size());
    for (std::size_t i : order) out[i] = culler.hides(boxes[i]);
    return out;
  }
  GroundOccluder* ground = nullptr;
};

TEST_F(GroundOccluderTest, GroundHidesOnlyWhatIsWhollyBehindItAndBelowTheRidge) {
  // The eye 50 m up, 500 m before the ridge, looking along +x (where the
  // directions round the eye wrap).
  const glm::vec3 eye{500, 50, 2000};
  struct Case {
    const char* what;
    Bounds box;
    bool hidden;
  };
  const Case cases[] = {
      {"low behind the ridge", box({2000, 0, 1900}, {2200, 100, 2100}), true},
      {"far behind the ridge", box({5000, 0, 1500}, {5800, 900, 2500}), true},
      // Sight lines over the ridge's top reach 585 m up at 2 km.
      {"peeking over the ridge", box({2000, 0, 1900}, {2200, 600, 2100}), false},
      {"before the ridge", box({700, 0, 1900}, {800, 20, 2100}), false},
      {"beside the ridge's end", box({1500, 0, 5000}, {1700, 50, 5200}), false},
      {"partly behind the ridge's end", box({2000, 0, 5000}, {2200, 50, 5200}), false},
      {"behind the eye", box({-500, 0, 1900}, {-300, 20, 2100}), false},
      {"under the eye", box({400, 0, 1900}, {600, 10, 2100}), false},
  };
  std::vector<Bounds> boxes;
  for (const Case& c : cases) boxes.push_back(c.box);
  const std::vector<bool> got = hidden(eye, boxes);
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(got[i], cases[i].hidden) << cases[i].what;
}

TEST_F(GroundOccluderTest, HidesNothingFromAnEyeInTheGroundOrOffItsGridOrOverABrokenGrid) {
  const Bounds behind = box({2000, 0, 1900}, {2200, 100, 2100});
  EXPECT_TRUE(hidden({500, 50, 2000}, {behind})[0]);
  EXPECT_FALSE(hidden({1100, 250, 2000}, {behind})[0]) << "in the ridge";
  EXPECT_FALSE(hidden({-100, 50, 2000}, {behind})[0]) << "off the grid";
  std::vector<float> short_ = ridge();
  short_.pop_back();
  ground->setCells(60, 60, 100.0f, {0, 0}, ridge(), short_);
  EXPECT_FALSE(ground->usable());
  EXPECT_FALSE(hidden({500, 50, 2000}, {behind})[0]) << "sizes disagree";
  // A floor that is no number hides nothing; the rest of the ridge still does.
  std::vector<float> floors = ridge();
  for (int r = 10; r < 30; ++r) floors[static_cast<std::size_t>(r * 60 + 10)] = std::nanf("");
  ground->setCells(60, 60, 100.0f, {0, 0}, floors, ridge());
  EXPECT_FALSE(hidden({500, 50, 2000}, {behind})[0]) << "a ridge of no height";
}

// Below the ground's horizon every ray meets the ground, and near enough:
// marched out from the eye, each one passes under a cell's floor within the
// reach asked for.
TEST_F(GroundOccluderTest, EveryRayUnderTheGroundsHorizonMeetsTheGroundWithinReach) {
  const std::vector<float> heights = ridge();
  const auto floorUnder = [&heights](glm::vec2 p) {
    const int c = static_cast<int>(std::floor(p.x / 100.0f)), r = static_cast<int>(std::floor(p.y / 100.0f));
    if (c < 0 || r < 0 || c >= 60 || r >= 60) return -std::numeric_limits<float>::infinity();
    return heights[static_cast<std::size_t>(r * 60 + c)];
  };
  const struct {
    const char* what;
    glm::vec3 eye;
    float reach;
  } cases[] = {{"before the ridge", {500, 50, 2000}, 20000}, {"high over the middle", {3000, 900, 3000}, 20000},
               {"with a short reach", {500, 50, 2000}, 1500}};
  for (const auto& c : cases) {
    const std::vector<float> horizon = HorizonCuller(c.eye, {ground}).groundWithin(c.reach);
    ASSERT_EQ(horizon.size(), static_cast<std::size_t>(HorizonCuller::kBins));
    int closed = 0;
    for (int i = 0; i < 2 * HorizonCuller::kBins; ++i) {
      const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / (2.0f * HorizonCuller::kBins);
      const glm::vec2 dir(std::cos(a), std::sin(a));
      const float slope = horizon[static_cast<std::size_t>(HorizonCuller::binOf(dir.x, dir.y))];
      if (!std::isfinite(slope)) continue;
      ++closed;
      const float ray = slope - 0.001f;
      bool met = false;
      for (float d = 1.0f; !met && d * std::sqrt(1.0f + ray * ray) <= c.reach; d += 10.0f)
        met = c.eye.y + ray * d < floorUnder(glm::vec2(c.eye.x, c.eye.z) + dir * d);
      ASSERT_TRUE(met) << c.what << ": the ray at " << glm::degrees(a) << " degrees round, slope " << ray;
    }
    EXPECT_GT(closed, 0) << c.what << ": some ground closes the view";
  }
  // Toward the ridge, from before it, its top sets the horizon.
  const std::vector<float> horizon = HorizonCuller({500, 50, 2000}, {ground}).groundWithin(20000);
  EXPECT_GT(horizon[static_cast<std::size_t>(HorizonCuller::binOf(1, 0))], 0.0f);
  EXPECT_LT(horizon[static_cast<std::size_t>(HorizonCuller::binOf(-1, 0))], 0.0f);
  const std::vector<float> off = HorizonCuller({-100, 50, 2000}, {ground}).groundWithin(20000);
  EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float h) { return std::isinf(h) && h < 0.0f; })) << "off the grid";
}

TEST_F(GroundOccluderTest, TheGroundMovesWithItsObject) {
  ground->transform().setPosition({0, 1000, 0});  // the ridge's top 1300 m up, the ground 1000
  const Bounds behind = box({2000, 1000, 1900}, {2200, 1100, 2100});
  EXPECT_TRUE(hidden({500, 1050, 2000}, {behind})[0]);
  EXPECT_FALSE(hidden({500, 50, 2000}, {behind})[0]) << "under the ground";
}

}  // namespace
