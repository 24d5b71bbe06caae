// Scripted headless runs of the arcade range, read back from the report:
// flying on with the missiles selected brings down the jet that comes
// head-on, and diving into the ground ends the game.
#include <gtest/gtest.h>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

// Speed up, R to the missiles, a wobble of the mouse on both axes, then
// Fire1 held as the first enemy jet comes head-on.
constexpr const char* kHuntScript = R"(# the head-on kill
0.0  key down w
0.5  key down r
0.6  key up r
2.0  mouse motion 20 0
2.5  mouse motion -20 0
4.0  mouse motion 0 4
4.3  mouse motion 0 -4
8.0  button Fire1 down
)";

struct Outcome {
  int score = -1, killed = -1, mode = -1;
  int enemyJets = 0;
  bool playerAlive = false;
};

class ArcadeRun : public ::testing::Test {
 protected:
  Outcome play(const std::string& script, int frames) {
    const testing_support::GameRun run = testing_support::runGame(
        dir_.path(), "run", "--headless --scene arcade --dt 0.02 --frames " + std::to_string(frames), script);
    EXPECT_EQ(run.status, 0) << "run failed: " << run.err;
    Outcome o;
    if (!run.report.is_object() || !run.report.contains("arcade")) {
      ADD_FAILURE() << "no arcade state in the report:\n" << run.err;
      return o;
    }
    const auto& arcade = run.report["arcade"];
    o.score = arcade["score"].get<int>();
    o.killed = arcade["killed"].get<int>();
    o.mode = arcade["mode"].get<int>();
    for (const auto& object : run.report["objects"]) {
      o.enemyJets += object["tag"] == "EnemyJet";
      o.playerAlive = o.playerAlive || object["tag"] == "Player";
    }
    return o;
  }

  testing_support::TempDir dir_;
};

TEST_F(ArcadeRun, MissilesBringDownTheJetThatComesHeadOnAndScoreIt) {
  const Outcome o = play(kHuntScript, 750);  // 15 s
  EXPECT_GE(o.killed, 1);
  EXPECT_GE(o.score, 500);
  EXPECT_EQ(o.enemyJets, 3 - o.killed);
  EXPECT_TRUE(o.playerAlive);
  EXPECT_EQ(o.mode, 0) << "still playing";
}

TEST_F(ArcadeRun, DivingIntoTheGroundIsTheGameOver) {
  std::string dive;
  for (int i = 0; i < 20; ++i) dive += std::to_string(1.0 + i * 0.05) + " mouse motion 0 -20\n";
  const Outcome o = play(dive, 400);  // 8 s
  EXPECT_FALSE(o.playerAlive);
  EXPECT_EQ(o.mode, 1);
  EXPECT_EQ(o.killed, 0);
}

}  // namespace
