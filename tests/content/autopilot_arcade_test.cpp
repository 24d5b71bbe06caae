// --autopilot on the arcade range, headless: it hunts the enemy jets and the
// ground targets with the mouse, the keys and Fire1 until it has scored
// enough, then stops by itself; read back from the report's "arcade".
#include <gtest/gtest.h>

#include <string>

#include "game/autopilot/arcade_flight.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

using game::autopilot::ArcadeFlight;

TEST(AutopilotArcade, HuntsTheRangeUntilItHasScoredEnoughThenStops) {
  testing_support::TempDir dir;
  // Past its time limit on the range, at 20 frames a second.
  const int bound = static_cast<int>(ArcadeFlight::kMaxSeconds / 0.05) + 100;
  const testing_support::GameRun run =
      testing_support::runGame(dir.path(), "arcade", "--headless --scene arcade --autopilot --dt 0.05 --seed 2 --frames " +
                                                         std::to_string(bound));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.report.is_object());
  EXPECT_LT(run.report["frames"].get<int>(), bound) << "it did not stop by itself";
  EXPECT_NE(run.err.find("Autopilot: the arcade range flown"), std::string::npos);
  ASSERT_TRUE(run.report.contains("arcade"));
  const auto& arcade = run.report["arcade"];
  EXPECT_GE(arcade["score"].get<int>(), ArcadeFlight::kEnoughScore);
  EXPECT_GE(arcade["killed"].get<int>(), 5) << "three jets and ground targets";
  EXPECT_EQ(arcade["mode"], 0) << "stopped while playing";
  for (const auto& o : run.report["objects"]) EXPECT_NE(o["tag"], "EnemyJet") << "the jets come first";
}

}  // namespace
