// --autopilot from the opening scene: it walks the menus as a player does and
// plays the campaigns mission after mission, read back from the saves.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

using testing_support::GameRun;
using testing_support::runGame;

// Starting on an aircraft the player does not own, it pages the hangar back to
// one it owns, wins the first campaign's six missions (Next after each win, the
// map after the last) and goes on into the second campaign through its map.
TEST(AutopilotWalk, FromTheTitleThroughTheFirstCampaignIntoTheSecond) {
  testing_support::TempDir dir;
  ASSERT_EQ(testing_support::runPrefsCommand(dir.path(), "set helinum int 3"), 0);
  const GameRun run = runGame(dir.path(), "walk", "--headless --autopilot --dt 0.05 --frames 4000");  // 200 s
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.report.is_object());
  const std::string scene = run.report["scene"];
  EXPECT_TRUE(scene.rfind("Scene", 0) == 0 && scene.back() == 'd') << scene;
  ASSERT_TRUE(run.prefs);
  EXPECT_EQ(run.prefs->getInt("UnLockedLevel", 0), 7);
  for (int n = 1; n <= 6; ++n) EXPECT_GT(run.prefs->getFloat("star" + std::to_string(n), 0.0f), 0.0f) << n;
  EXPECT_GT(run.prefs->getInt("cash", 0), 0);
  EXPECT_EQ(run.prefs->getInt("helinum", -1), 0) << "the hangar's Play shows only for an owned aircraft";
}

}  // namespace
