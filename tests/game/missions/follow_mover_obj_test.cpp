// The follower trails a path carrier: fast sideways, slowly in height.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "game/missions/follow_mover_obj.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

// Lets a follower close in on a standing carrier for 1 s, then destroys the carrier and checks
// that the follower holds its place. The tolerances separate the quick sideways approach from the
// slow climb.
class FollowMoverTest : public testing_support::EngineFixture {};

TEST_F(FollowMoverTest, CatchesUpSidewaysFastAndSettlesAboveSlowly) {
  GameObject* carrier = nullptr;
  GameObject* follower = nullptr;
  game::follow_mover_obj* follow = nullptr;
  load("s", [&](engine::Scene& s) {
    carrier = &s.createObject("carrier");
    carrier->transform().setPosition({100, 50, 200});
    carrier->transform().setEulerAngles({0, 90, 0});
    follower = &s.createObject("escort");
    follow = &follower->addComponent<game::follow_mover_obj>();
    follow->player_mover_parent = *carrier;
    follow->Yabove = 10;
    follow->Xdeviation = 15;
  });
  run(1.0);
  EXPECT_EQ(follow->catch_parent_timer, 5);
  const glm::vec3 p = follower->transform().position();
  EXPECT_NEAR(p.x, 100.0f, 1.0f);
  EXPECT_NEAR(p.z, 200.0f, 1.0f);
  // The height to reach is 50 + 10 = 60. Starting from 0, the follower is still between 15 and 35
  // after 1 s, although x and z are already within 1 of the carrier.
  EXPECT_GT(p.y, 15.0f);
  EXPECT_LT(p.y, 35.0f) << "height follows at a tenth of the sideways rate";
  const glm::vec3 e = follower->transform().eulerAngles();
  EXPECT_NEAR(engine::deltaAngle(e.y, 90.0f), 0.0f, 2.0f);
  EXPECT_NEAR(engine::deltaAngle(e.x, 15.0f), 0.0f, 1.0f) << "pitched by the deviation";

  scene().destroy(*carrier);
  step();
  // Taken after the step that removes the carrier and compared exactly, so any remaining drift
  // over the next 0.5 s fails.
  const glm::vec3 last = follower->transform().position();
  run(0.5);
  EXPECT_EQ(follower->transform().position(), last) << "stays once the carrier is gone";
}

}  // namespace
