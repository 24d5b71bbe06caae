// A player's first session, scripted through the on-screen controls: from the
// title through the menu's settings, the hangar (buying the second aircraft)
// and the level select into the first mission, read back from the report and
// the saves; the volume chosen stays for the next session.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

using testing_support::GameRun;
using testing_support::runGame;

// Times in game seconds at 0.05 s a frame: the title hands over to the menu
// after about 4 s, a page of the hangar settles 2.25 s after the tap.
constexpr const char* kFirstSession =
    "6.0 click Settings\n"
    "6.5 click Sound down\n"
    "7.0 click Settings back\n"
    "7.5 click Play\n"        // the menu's, into the hangar
    "10.0 click Next\n"
    "13.0 click Buy\n"
    "14.0 click Play\n"       // the hangar's, into the level select
    "17.0 click Level1\n"
    "19.0 click Take off\n"   // the briefing's canopy closes and the mission loads
    "28.0 quit\n";

std::string playerJet(const GameRun& run) {
  for (const auto& o : run.report["objects"])
    if (o["tag"] == "Player") return o["name"];
  return {};
}

TEST(ShellWalk, FromTheTitleThroughSettingsAndHangarIntoTheFirstMission) {
  testing_support::TempDir dir;
  ASSERT_EQ(testing_support::runPrefsCommand(dir.path(), "set cash int 6000"), 0);
  const GameRun walk = runGame(dir.path(), "walk", "--headless --dt 0.05", kFirstSession);
  ASSERT_EQ(walk.status, 0) << walk.err;
  ASSERT_TRUE(walk.report.is_object());
  EXPECT_EQ(walk.report["scene"], "Scene1");
  EXPECT_EQ(walk.report["mission"]["controller"], "gui");
  ASSERT_TRUE(walk.prefs);
  engine::PrefsStore& saved = *walk.prefs;
  EXPECT_EQ(saved.getInt("cash", -1), 6000 - 5500);  // the second aircraft's price
  EXPECT_EQ(saved.getInt("f16", 0), 1);
  EXPECT_EQ(saved.getInt("helinum", 0), 1);
  EXPECT_EQ(saved.getInt("boosts", 0), 4);
  EXPECT_EQ(saved.getString("level", ""), "Scene1");
  const float sound = saved.getFloat("sound", -1.0f);
  EXPECT_NEAR(sound, 0.6f - 0.071f, 1e-4f) << "one step down from the first run's volume";

  // The mission flies the aircraft just bought, not the one a fresh save flies.
  testing_support::TempDir fresh;
  const GameRun first = runGame(fresh.path(), "first", "--headless --dt 0.05 --scene Scene1 --frames 2");
  EXPECT_NE(playerJet(walk), playerJet(first));
  EXPECT_FALSE(playerJet(walk).empty());

  // The next session opens the settings on the same saves: the volume stays.
  const GameRun next = runGame(dir.path(), "next", "--headless --dt 0.05", "6.0 click Settings\n6.5 quit\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.report["scene"], "menu2");
  ASSERT_TRUE(next.prefs);
  EXPECT_FLOAT_EQ(next.prefs->getFloat("sound", -1.0f), sound);
}

}  // namespace
