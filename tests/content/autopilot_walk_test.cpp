// --autopilot from the opening scene: it walks the menus as a player does and
// plays both campaigns mission after mission, read back from the saves.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/full_runs.h"
#include "support/temp_dir.h"

namespace {

using testing_support::GameRun;
using testing_support::runGame;

// Starting on an aircraft the player does not own, it pages the hangar back to
// one it owns, wins the first campaign's six missions (Next after each win, the
// map after the last), starts the second from its map, wins its six and stops.
TEST(AutopilotWalk, FromTheTitleThroughBothCampaignsThenStops) {
  if (!testing_support::fullRuns()) GTEST_SKIP() << "the short walk stands in for it here (see full_runs.h)";
  testing_support::TempDir dir;
  ASSERT_EQ(testing_support::runPrefsCommand(dir.path(), "set helinum int 3"), 0);
  constexpr int kBound = 24000;  // 1200 s of game time; the whole game takes about 850
  const GameRun run =
      runGame(dir.path(), "walk", "--headless --autopilot --dt 0.05 --frames " + std::to_string(kBound));
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.report.is_object());
  EXPECT_LT(run.report["frames"].get<int>(), kBound) << "it did not stop by itself";
  EXPECT_NE(run.err.find("Autopilot: both campaigns won; stopping"), std::string::npos);
  EXPECT_EQ(run.report["scene"], "Scene6d");
  EXPECT_EQ(run.report["mission"]["MComp"], true);

  ASSERT_TRUE(run.prefs);
  EXPECT_EQ(run.prefs->getInt("UnLockedLevel", 0), 7);
  for (int n = 1; n <= 6; ++n) EXPECT_GT(run.prefs->getFloat("star" + std::to_string(n), 0.0f), 0.0f) << n;
  // The second campaign pays 1500 + 3500 + 5000 + 7500 + 10000 + 15000 for its
  // wins, and every enemy jet shot down 1000 more.
  EXPECT_GE(run.prefs->getInt("cash", 0), 42500 + 6 * 1000);
  EXPECT_EQ(run.prefs->getInt("helinum", -1), 0) << "the hangar's Play shows only for an owned aircraft";
}

// Under the sanitizers, the walk's first part: the hangar paged back to an
// owned aircraft, the first two missions won and Next into the third.
TEST(AutopilotWalk, FromTheTitleThroughTheFirstTwoMissions) {
  if (testing_support::fullRuns()) GTEST_SKIP() << "the whole walk runs";
  testing_support::TempDir dir;
  ASSERT_EQ(testing_support::runPrefsCommand(dir.path(), "set helinum int 3"), 0);
  const GameRun run = runGame(dir.path(), "walk", "--headless --autopilot --dt 0.05 --frames 2800");  // 140 s
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(run.report.is_object());
  EXPECT_EQ(run.report["scene"], "Scene3");
  ASSERT_TRUE(run.prefs);
  EXPECT_EQ(run.prefs->getInt("UnLockedLevel", 0), 3);
  for (int n = 1; n <= 2; ++n) EXPECT_GT(run.prefs->getFloat("star" + std::to_string(n), 0.0f), 0.0f) << n;
  EXPECT_EQ(run.prefs->getInt("helinum", -1), 0);
}

}  // namespace
