// The swipe logger names horizontal drags of more than 30 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/aircraft/multi_role.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

class MultiRoleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    load("s", [&](engine::Scene& s) { logger = &s.createObject("logger").addComponent<game::MultiRole>(); });
    step();
  }
  game::MultiRole* logger = nullptr;
};

TEST_F(MultiRoleTest, LogsOnlyAfterMoreThan30PixelsWhileFire1IsHeld) {
  testing_support::LogCapture log{"right", "left"};
  eng().input().setMouseButton(0, true);
  logger->Moved4(0, {30, 0});  // 30 accumulated
  logger->Moved4(0, {31, 0});  // the test sees 30: silent
  logger->Moved4(0, {32, 0});  // sees 31
  logger->Stationary4(0, {32, 0});
  logger->Moved4(0, {0, 0});  // left, but the drag was just zeroed
  logger->Moved4(0, {-1, 0});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"right", "left"}));

  eng().input().setMouseButton(0, false);
  logger->Moved4(0, {-100, 0});
  EXPECT_EQ(logger->Previous.x, -1.0f) << "ignored without Fire1";
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
