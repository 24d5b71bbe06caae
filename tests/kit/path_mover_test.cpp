// The path mover: counting waypoints, stopping or looping, short paths.
#include <gtest/gtest.h>

#include "kit/path_mover.h"
#include "support/engine_fixture.h"

namespace {

using kit::PathMover;

class PathMoverTest : public testing_support::EngineFixture {
 protected:
  PathMover& mover(std::vector<glm::vec3> points, bool loop = false, float speed = 10.0f) {
    PathMover* m = nullptr;
    load("path", [&](engine::Scene& s) {
      m = &s.createObject("Carrier").addComponent<PathMover>();
      m->waypoints = std::move(points);
      m->loop = loop;
      m->speed = speed;
    });
    return *m;
  }
};

TEST_F(PathMoverTest, StopsAtTheLastWaypointHavingCountedEach) {
  auto& m = mover({{0, 0, 10}, {10, 0, 10}});
  run(0.5);
  EXPECT_EQ(m.waypointsReached(), 0);
  run(1.0);
  EXPECT_EQ(m.waypointsReached(), 1);
  run(5.0);
  EXPECT_EQ(m.waypointsReached(), 2);
  EXPECT_TRUE(m.finished());
  const glm::vec3 p = m.transform().position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

}  // namespace
