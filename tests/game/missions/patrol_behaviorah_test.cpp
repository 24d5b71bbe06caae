// Ground patrols walk their ring of points with pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "game/missions/patrol_behaviorah.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::PatrolBehaviorah;
using game::PatrolBehaviorState;

// The fixture puts a truck at the origin and gives it a ring of point objects. Each test then
// moves time on with run() and reads the patrol's public state, so its step lengths follow from
// distance over the walking speed.
class PatrolTest : public testing_support::EngineFixture {
 protected:
  // A patrol at the origin, walking 10 units a second; every pause is 2 s, of
  // which the last second is skipped.
  void build(const std::vector<glm::vec3>& points) {
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      unit = &s.createObject("truck");
      patrol = &unit->addComponent<PatrolBehaviorah>();
      patrol->patrolWalkSpeed = 10.0f;
      patrol->delayAtPatrolPointMin = 2.0f;
      patrol->delayAtPatrolPointMax = 2.0f;
      // The order of the given points is the order of the ring. pointObjects is only appended to,
      // so back() is the last point of the latest build that had any.
      for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& p = s.createObject("point" + std::to_string(i));
        p.transform().setPosition(points[i]);
        patrol->patrolPoints.emplace_back(p);
        pointObjects.push_back(&p);
      }
    });
  }
  glm::vec3 at() const { return unit->transform().position(); }

  GameObject* unit = nullptr;
  PatrolBehaviorah* patrol = nullptr;
  std::vector<GameObject*> pointObjects;
  // Gives each build() its own scene name, as one test builds twice.
  int scenes_ = 0;
};

TEST_F(PatrolTest, WalksTheRingInOrderPausingAtEachPoint) {
  build({{0, 0, 20}, {20, 0, 20}, {20, 0, 0}});
  run(1.9);  // 19 units along the first leg
  EXPECT_EQ(patrol->patrolBehaviorState, PatrolBehaviorState::MovingToNextPatrolPoint);
  // The last 0.1 s covers the one unit left of 20, which switches the state to waiting.
  run(0.1);
  EXPECT_LT(glm::distance(at(), {0, 0, 20}), 0.5f);
  EXPECT_EQ(patrol->patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
  EXPECT_NEAR(unit->transform().eulerAngles().y, 20.0f, 0.01f) << "holds its waiting heading";
  EXPECT_NEAR(patrol->rotatePlane.y, 20.0f, 0.01f);
  run(0.9);
  EXPECT_EQ(patrol->patrolPointIndex, 0) << "one second of the two-second pause is waited";
  run(0.15);
  EXPECT_EQ(patrol->patrolPointIndex, 1);
  EXPECT_EQ(patrol->patrolBehaviorState, PatrolBehaviorState::MovingToNextPatrolPoint);
  // The second leg is 20 units, so 2 s of walking and 1 s of waiting use up the 3 s. The third leg
  // has then just begun and needs another 2 s.
  run(3.0);  // to the second point, pause, then along the third leg
  EXPECT_EQ(patrol->patrolPointIndex, 2);
  run(2.0);
  EXPECT_LT(glm::distance(at(), {20, 0, 0}), 0.5f);
  ASSERT_EQ(patrol->patrolBehaviorState, PatrolBehaviorState::WaitingForNextMove);
  // At the third point it turns back toward the first during the pause.
  const float yawToFirst = engine::wrapAngle360(-45.0f);
  // From (20, 0, 0) the first point lies 20 back in x and 20 ahead in z, a yaw of -45 degrees, or
  // 315 once wrapped. deltaAngle measures the shorter way round, so the wrap does not disturb the
  // comparison.
  const float before = std::fabs(engine::deltaAngle(unit->transform().eulerAngles().y, yawToFirst));
  run(0.5);
  EXPECT_LT(std::fabs(engine::deltaAngle(unit->transform().eulerAngles().y, yawToFirst)), before);
  run(0.6);
  EXPECT_EQ(patrol->patrolPointIndex, 0) << "wraps to the first point";
}

TEST_F(PatrolTest, APatrolWithOnePointStaysAtIt) {
  build({{0, 0, 5}});
  // The point is half a second away, so most of the 10 s tests what happens after arrival. The
  // distance limit allows one extra frame of walking.
  run(10.0);
  EXPECT_EQ(patrol->patrolPointIndex, 0);
  EXPECT_LT(glm::distance(at(), {0, 0, 5}), 0.5f + 10.0f * kDt);
}

TEST_F(PatrolTest, AnEmptyRingStaysAndAMissingPointIsSkipped) {
  testing_support::WarnCapture warns;
  build({});
  run(1.0);
  EXPECT_EQ(at(), glm::vec3(0.0f));

  build({{0, 0, 10}, {10, 0, 0}});
  scene().destroy(*pointObjects.back());
  run(5.0);
  EXPECT_LT(glm::distance(at(), {0, 0, 10}), 1.0f) << "keeps going back to the point that is left";
  // The capture spans both builds, and six seconds of frames give two lines in total, so a warning
  // must not repeat on every frame.
  EXPECT_EQ(warns.lines().size(), 2u);
}

}  // namespace
