// The path mover: counting waypoints, stopping or looping, short paths,
// facing along the way, and standing still while the clock does.
#include <gtest/gtest.h>

#include "kit/path_mover.h"
#include "support/engine_fixture.h"

namespace {

using kit::PathMover;

// Sends an object along a list of waypoints and compares its position, its count of arrivals and
// its facing with what speed and elapsed time predict. mover() loads a fresh scene with one
// PathMover, which starts at the origin; run() then advances by seconds and step() by frames of
// 0.02 s. The first leg therefore leads from the origin to the first waypoint, not from the first
// waypoint to the second.
class PathMoverTest : public testing_support::EngineFixture {
 protected:
  PathMover& mover(std::vector<glm::vec3> points, bool loop = false, float speed = 10.0f) {
    PathMover* m = nullptr;
    // Each load gets its own scene name. The builder must run inside load(), once: it captures
    // locals by reference and moves points away.
    load("path" + std::to_string(loads_++), [&](engine::Scene& s) {
      m = &s.createObject("Carrier").addComponent<PathMover>();
      m->waypoints = std::move(points);
      m->loop = loop;
      m->speed = speed;
    });
    return *m;
  }
  static float distance(const PathMover& m, glm::vec3 p) { return glm::length(m.transform().position() - p); }
  int loads_ = 0;
};

TEST_F(PathMoverTest, CountsEachWaypointAsItArrivesAndStopsAtTheLast) {
  auto& m = mover({{0, 0, 10}, {10, 0, 10}});
  run(0.5);
  EXPECT_EQ(m.waypointsReached(), 0);
  // Taken from the clock and not from the 0.5 asked for, as time passes in whole frames.
  const float travelled = 10.0f * static_cast<float>(eng().time().time);
  EXPECT_NEAR(distance(m, {0, 0, travelled}), 0.0f, 1e-3f) << "10 units/s from the start";
  // At about 1.5 s the mover is between its arrivals, due at 1 s and 2 s.
  run(1.0);
  EXPECT_EQ(m.waypointsReached(), 1);
  EXPECT_EQ(m.nextWaypoint(), 1);
  run(5.0);
  EXPECT_EQ(m.waypointsReached(), 2);
  EXPECT_TRUE(m.finished());
  EXPECT_NEAR(distance(m, {10, 0, 10}), 0.0f, 1e-4f);
  run(1.0);
  EXPECT_EQ(m.waypointsReached(), 2) << "stopped: no more counting";
}

// Short paths and loops after a long run: where it ends and what it counted.
TEST_F(PathMoverTest, ShortPathsAndLoopsEndWhereTheyShould) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    bool loop;
    // A range, because an arrival can fall on the last frame: 300 units in legs of 20 make 15
    // arrivals, or 14 if rounding leaves the last one just short.
    int reachedAtLeast, reachedAtMost;
    bool finished;
    glm::vec3 endsAt;  // checked when finished or standing still
  } cases[] = {
      {"no waypoints", {}, false, 0, 0, false, {0, 0, 0}},
      {"no waypoints, looping", {}, true, 0, 0, false, {0, 0, 0}},
      {"one waypoint", {{0, 0, 20}}, false, 1, 1, true, {0, 0, 20}},
      {"one waypoint, looping: goes there and stays", {{0, 0, 20}}, true, 1, 1, true, {0, 0, 20}},
      {"two waypoints", {{0, 0, 20}, {20, 0, 20}}, false, 2, 2, true, {20, 0, 20}},
      // 20 units a leg at 10 units/s for 30 s.
      {"two waypoints, looping", {{0, 0, 20}, {20, 0, 20}}, true, 14, 15, false, {}},
  };
  for (const Case& c : cases) {
    auto& m = mover(c.points, c.loop);
    run(30.0);
    EXPECT_GE(m.waypointsReached(), c.reachedAtLeast) << c.name;
    EXPECT_LE(m.waypointsReached(), c.reachedAtMost) << c.name;
    EXPECT_EQ(m.finished(), c.finished) << c.name;
    // An empty path never counts as finished, yet the mover must still be at the origin. The
    // two-point loop is still moving, so its place is not checked.
    if (c.finished || c.points.empty()) {
      EXPECT_NEAR(distance(m, c.endsAt), 0.0f, 1e-4f) << c.name;
    }
  }
}

TEST_F(PathMoverTest, AFastMoverCountsEveryWaypointItPassesInOneFrame) {
  auto& m = mover({{0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 30}}, false, 100.0f);
  step(1);  // 2 units in the first frame: past two waypoints
  EXPECT_EQ(m.waypointsReached(), 2);
  EXPECT_NEAR(distance(m, {0, 0, 2}), 0.0f, 1e-4f);
}

TEST_F(PathMoverTest, ALoopOfOnePlaceDoesNotSpinForever) {
  // Legs of no length use up none of the frame's travel, so distance alone would never end the
  // loop.
  auto& m = mover({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, true);
  step(1);
  EXPECT_LE(m.waypointsReached(), 4) << "at most a lap a frame";
  step(10);
  EXPECT_NEAR(distance(m, {0, 0, 0}), 0.0f, 1e-6f);
}

TEST_F(PathMoverTest, TurnsSmoothlyToFaceTheWayItGoes) {
  auto& m = mover({{100, 0, 0}});  // the object starts facing +z; the path leads to +x
  step(1);
  EXPECT_GT(m.transform().forward().z, 0.5f) << "no snap on the first frame";
  // 3 s covers 30 of the 100 units, so the mover is still on its way when its facing is checked.
  run(3.0);
  EXPECT_NEAR(m.transform().forward().x, 1.0f, 1e-3f);

  m.turnSmoothing = 0.0f;
  // The mover is now near x = 30, so the way to the new first waypoint is -x, opposite to its
  // facing.
  m.waypoints = {{0, 0, 0}, {0, 0, 100}};
  m.restart();
  EXPECT_EQ(m.waypointsReached(), 0);
  step(1);
  EXPECT_NEAR(m.transform().forward().x, -1.0f, 1e-3f) << "0 snaps at once";
}

TEST_F(PathMoverTest, StandsStillWhileTheClockDoes) {
  auto& m = mover({{0, 0, 100}});
  step(5);
  const glm::vec3 at = m.transform().position();
  eng().setTimeScale(0.0f);
  step(20);
  EXPECT_EQ(m.transform().position(), at);
}

}  // namespace
