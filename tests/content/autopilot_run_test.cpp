// Fights flown headless by --autopilot, read back from the run's report and
// its saves: it must destroy targets the way a player would, and a run with
// no input must destroy nothing. The same seed and frame time fly the same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "support/temp_dir.h"

namespace {

struct Flight {
  std::string report;  // the JSON as written
  nlohmann::json mission;  // the report's "mission", if any
  std::map<std::string, int> tags;  // active objects per tag
  int cash = 0;
  int unlocked = 0;  // the stored "UnLockedLevel" (0 when absent)
  std::map<std::string, float> stars;  // stored star values
};

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the game headless; `name` keeps each run's files apart in the folder.
Flight fly(const testing_support::TempDir& dir, const std::string& name, const std::string& scene, int frames,
        bool autopilot) {
  const std::string base = (dir.path() / name).string();
  const std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' --headless --scene " + scene +
                          " --dt 0.02 --seed 3 --frames " + std::to_string(frames) +
                          (autopilot ? " --autopilot" : "") + " --data-dir '" + base + "-data' --report '" + base +
                          ".json' >/dev/null 2>'" + base + ".err'";
  const int raw = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << read(base + ".err");
  Flight run;
  run.report = read(base + ".json");
  const auto json = nlohmann::json::parse(run.report, nullptr, false);
  if (json.is_discarded()) {
    ADD_FAILURE() << "no report from " << cmd;
    return run;
  }
  for (const auto& o : json["objects"]) ++run.tags[o["tag"].get<std::string>()];
  if (json.contains("mission")) run.mission = json["mission"];
  const auto prefs = engine::PrefsStore::open(app::prefsPath(base + "-data"));
  run.cash = prefs ? prefs->getInt("cash", 0) : -1;
  run.unlocked = prefs ? prefs->getInt("UnLockedLevel", 0) : -1;
  for (const char* star : {"star1", "star2", "star3", "star4", "star5", "star6"})
    if (prefs && prefs->hasKey(star)) run.stars[star] = prefs->getFloat(star, 0.0f);
  return run;
}

int targets(const Flight& run) {
  int n = 0;
  for (const char* tag : {"EnemyJet", "EnemyBase", "Enemy"}) n += run.tags.count(tag) ? run.tags.at(tag) : 0;
  return n;
}

TEST(AutopilotRun, FreeFlightTakesOffAndDestroysTargets) {
  testing_support::TempDir dir;
  const Flight start = fly(dir, "start", "flighttest", 1, false);
  const Flight idle = fly(dir, "idle", "flighttest", 2500, false);
  const Flight flown = fly(dir, "flown", "flighttest", 2500, true);  // 50 s
  ASSERT_GT(targets(start), 0);
  EXPECT_EQ(targets(idle), targets(start)) << "nothing is destroyed without a pilot";
  EXPECT_EQ(idle.cash, 0);
  EXPECT_LT(targets(flown), targets(start)) << "the autopilot destroyed nothing in 50 s";
  EXPECT_EQ(flown.tags.count("Player"), 1u) << "and it is still flying";
}

TEST(AutopilotRun, FramedFlightKillsEveryEnemyJetAndIsPaidForEach) {
  testing_support::TempDir dir;
  const Flight start = fly(dir, "start", "combatrange", 1, false);
  const Flight idle = fly(dir, "idle", "combatrange", 1500, false);
  const Flight flown = fly(dir, "flown", "combatrange", 1500, true);  // 30 s
  const int jets = start.tags.count("EnemyJet") ? start.tags.at("EnemyJet") : 0;
  ASSERT_GE(jets, 4);
  EXPECT_EQ(idle.tags.count("EnemyJet") ? idle.tags.at("EnemyJet") : 0, jets) << "no input shoots nothing down";
  EXPECT_EQ(idle.cash, 0);
  EXPECT_EQ(flown.tags.count("EnemyJet"), 0u) << "an enemy jet is left after 30 s";
  EXPECT_EQ(flown.cash, 1000 * jets) << "1000 for each kill";
}

// Each mission of the first campaign is won inside its time, from a fresh
// store and from one with no boosts, missiles or guided missiles left.
TEST(AutopilotRun, WinsEveryFirstCampaignMission) {
  testing_support::TempDir dir;
  for (int n = 1; n <= 6; ++n) {
    const std::string scene = "Scene" + std::to_string(n);
    for (const bool emptyStock : {false, true}) {
      SCOPED_TRACE(scene + (emptyStock ? " with nothing in stock" : " from a fresh store"));
      const std::string name = scene + (emptyStock ? "-empty" : "-fresh");
      if (emptyStock) {
        std::filesystem::create_directories(dir.path() / (name + "-data"));
        auto prefs = engine::PrefsStore::open(app::prefsPath((dir.path() / (name + "-data")).string()));
        ASSERT_TRUE(prefs);
        for (const char* key : {"boosts", "Missiles", "guidedmissile"}) prefs->setInt(key, 0);
      }
      const Flight flown = fly(dir, name, scene, 5000, true);  // 100 s, more than any mission's time
      ASSERT_TRUE(flown.mission.is_object());
      EXPECT_EQ(flown.mission["MComp"], true);
      EXPECT_EQ(flown.mission["MFail"], false);
      EXPECT_EQ(flown.mission["enemyJets"], 0);
      EXPECT_GT(flown.mission["remainingTime"].get<double>(), 0.0);
      EXPECT_EQ(flown.unlocked, n + 1);
      ASSERT_EQ(flown.stars.count("star" + std::to_string(n)), 1u);
      EXPECT_GT(flown.stars.at("star" + std::to_string(n)), 0.0f);
    }
  }
}

TEST(AutopilotRun, TheSameRunFliesTheSameWay) {
  testing_support::TempDir dir;
  for (const char* scene : {"combatrange", "flighttest", "Scene4"}) {
    const Flight first = fly(dir, std::string(scene) + "-first", scene, 1000, true);
    const Flight second = fly(dir, std::string(scene) + "-second", scene, 1000, true);
    EXPECT_FALSE(first.report.empty()) << scene;
    EXPECT_EQ(first.report, second.report) << scene;
  }
}

}  // namespace
