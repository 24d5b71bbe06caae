// Fights and missions flown headless by --autopilot, read back from the
// run's report and its saves: it must destroy targets and win missions the
// way a player would, and a run with no input must destroy nothing and win
// nothing. The same seed and frame time fly the same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "content/missions/first_campaign.h"
#include "content/missions/second_campaign.h"
#include "engine/prefs/prefs_store.h"
#include "kit/projectile_launcher.h"  // before the controller, whose handles need it whole
#include "game/missions/command_sounds.h"
#include "game/missions/gui.h"
#include "support/full_runs.h"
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
        bool autopilot, const char* dt = "0.02") {
  const std::string base = (dir.path() / name).string();
  const std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' --headless --scene " + scene + " --dt " + dt +
                          " --seed 3 --frames " + std::to_string(frames) +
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

// The saves of run `name` with no boosts, missiles or guided missiles left.
void leaveNothingInStock(const testing_support::TempDir& dir, const std::string& name) {
  std::filesystem::create_directories(dir.path() / (name + "-data"));
  auto prefs = engine::PrefsStore::open(app::prefsPath((dir.path() / (name + "-data")).string()));
  ASSERT_TRUE(prefs);
  for (const char* key : {"boosts", "Missiles", "guidedmissile"}) prefs->setInt(key, 0);
}

// The stores a campaign's mission `n` is flown from: a fresh one and one with
// nothing in stock (true); under the sanitizers (see full_runs.h) only those
// of `chosen`, the missions and stores picked for the widest code paths.
struct ChosenRun {
  int mission;
  bool emptyStock;
};
std::vector<bool> storesFor(int n, std::initializer_list<ChosenRun> chosen) {
  if (testing_support::fullRuns()) return {false, true};
  std::vector<bool> stores;
  for (const ChosenRun& c : chosen)
    if (c.mission == n) stores.push_back(c.emptyStock);
  return stores;
}

// Flies `scene` with the autopilot at 0.04 s a frame from each of the stores
// and checks each flight.
void flyFrom(const testing_support::TempDir& dir, const std::string& scene, const std::vector<bool>& stores,
             int frames, const std::function<void(const Flight&)>& check) {
  for (const bool emptyStock : stores) {
    SCOPED_TRACE(scene + (emptyStock ? " with nothing in stock" : " from a fresh store"));
    const std::string name = scene + (emptyStock ? "-empty" : "-fresh");
    if (emptyStock) leaveNothingInStock(dir, name);
    check(fly(dir, name, scene, frames, true, "0.04"));
  }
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
// store and from one with no boosts, missiles or guided missiles left. Under
// the sanitizers: "Scene4" from a fresh store (the one-target callout, the
// enemy base) and "Scene6" with nothing in stock (the most jets and ground
// defences, the depot, our own airfield, the out-of-stock panels).
TEST(AutopilotRun, WinsEveryFirstCampaignMission) {
  testing_support::TempDir dir;
  for (int n = 1; n <= 6; ++n) {
    const std::vector<bool> stores = storesFor(n, {{4, false}, {6, true}});
    if (stores.empty()) continue;
    const std::string scene = "Scene" + std::to_string(n);
    // The whole clock and the completion's 4 s, at 25 frames a second.
    const float clock = content::firstCampaign()[static_cast<std::size_t>(n - 1)].gameTime;
    const int frames = static_cast<int>((clock + 6.0f) / 0.04f);
    flyFrom(dir, scene, stores, frames, [&](const Flight& flown) {
      ASSERT_TRUE(flown.mission.is_object());
      EXPECT_EQ(flown.mission["MComp"], true);
      EXPECT_EQ(flown.mission["MFail"], false);
      EXPECT_EQ(flown.mission["enemyJets"], 0);
      EXPECT_GT(flown.mission["remainingTime"].get<double>(), 0.0);
      EXPECT_EQ(flown.unlocked, n + 1);
      ASSERT_EQ(flown.stars.count("star" + std::to_string(n)), 1u);
      EXPECT_GT(flown.stars.at("star" + std::to_string(n)), 0.0f);
    });
  }
}

// Each mission of the second campaign is won inside its time, from a fresh
// store and from one with nothing in stock: the next mission unlocked, the
// star stored (not by the last mission), the mission's cash paid on top of
// 1000 a jet. Scene4d is won by landing once its base is gone, with its jets
// still flying. With nobody at the controls each is lost when the time runs
// out. A frame of 0.04 s keeps the flights sound and the runs short. Under
// the sanitizers: "Scene4d" from a fresh store (the base, then the landing)
// and "Scene6d" with nothing in stock (the most jets, the night, the empty
// boost and guided missile).
TEST(AutopilotRun, WinsEverySecondCampaignMissionAndLosesItIdle) {
  testing_support::TempDir dir;
  for (int n = 1; n <= content::kSecondCampaignMissions; ++n) {
    const std::vector<bool> stores = storesFor(n, {{4, false}, {6, true}});
    if (stores.empty()) continue;
    const content::FreeFlightMission& mission = content::secondCampaign()[static_cast<std::size_t>(n - 1)];
    const std::string scene = mission.scene;
    const int frames = static_cast<int>((mission.gameTime + 10.0f) / 0.04f);  // past the time and the panel
    {
      SCOPED_TRACE(scene + " with nobody at the controls");
      const Flight idle = fly(dir, scene + "-idle", scene, static_cast<int>((mission.gameTime + 10.0f) / 0.1f), false,
                              "0.1");
      ASSERT_TRUE(idle.mission.is_object());
      EXPECT_EQ(idle.mission["MFail"], true);
      EXPECT_EQ(idle.mission["MComp"], false);
      EXPECT_EQ(idle.mission["remainingTime"], 0.0);
      EXPECT_EQ(idle.mission["enemyJets"], mission.enemyJets);
      EXPECT_EQ(idle.unlocked, 0);
      EXPECT_TRUE(idle.stars.empty());
      EXPECT_EQ(idle.cash, 0);
    }
    flyFrom(dir, scene, stores, frames, [&](const Flight& flown) {
      ASSERT_TRUE(flown.mission.is_object());
      EXPECT_EQ(flown.mission["MComp"], true);
      EXPECT_EQ(flown.mission["MFail"], false);
      EXPECT_GT(flown.mission["remainingTime"].get<double>(), 0.0);
      EXPECT_FALSE(flown.mission["playerHitPoints"].is_null());
      const int jetsLeft = flown.mission["enemyJets"].get<int>();
      if (game::gui1::wonByLanding(scene)) {
        EXPECT_EQ(flown.mission["enemyBases"], 0);
        EXPECT_EQ(jetsLeft, mission.enemyJets) << "won by the landing, not by the jets";
      } else {
        EXPECT_EQ(jetsLeft, 0);
      }
      if (n < content::kSecondCampaignMissions) {
        EXPECT_EQ(flown.unlocked, n + 1);
        ASSERT_EQ(flown.stars.count("star" + std::to_string(n)), 1u);
        EXPECT_GT(flown.stars.at("star" + std::to_string(n)), 0.0f);
      } else {
        EXPECT_EQ(flown.unlocked, 0) << "the last mission unlocks nothing";
        EXPECT_TRUE(flown.stars.empty());
      }
      EXPECT_EQ(flown.cash, game::CommandSounds::missionReward(scene) + 1000 * (mission.enemyJets - jetsLeft));
    });
  }
}

// Under the sanitizers the flights of these scenes are the other tests' already.
TEST(AutopilotRun, TheSameRunFliesTheSameWay) {
  if (!testing_support::fullRuns()) GTEST_SKIP() << "repeatability is the normal build's check (see full_runs.h)";
  testing_support::TempDir dir;
  for (const char* scene : {"combatrange", "flighttest", "Scene4", "Scene4d", "arcade"}) {
    const Flight first = fly(dir, std::string(scene) + "-first", scene, 1000, true);
    const Flight second = fly(dir, std::string(scene) + "-second", scene, 1000, true);
    EXPECT_FALSE(first.report.empty()) << scene;
    EXPECT_EQ(first.report, second.report) << scene;
  }
}

}  // namespace
