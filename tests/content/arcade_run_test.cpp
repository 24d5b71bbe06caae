// Scripted headless runs of the arcade range, read back from the report:
// flying on with the missiles selected brings down the jet that comes
// head-on, and diving into the ground ends the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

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
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skystrike_arcade_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome play(const std::string& script, int frames) {
    std::ofstream(dir_ / "run.input") << script;
    const fs::path report = dir_ / "report.json";
    const std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' --headless --scene arcade --dt 0.02 --frames " +
                            std::to_string(frames) + " --input '" + (dir_ / "run.input").string() + "' --report '" +
                            report.string() + "' --data-dir '" + (dir_ / "data").string() + "' >/dev/null 2>'" +
                            (dir_ / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "run failed: " << read(dir_ / "err.txt");
    const std::string json = read(report);
    Outcome o;
    static const std::regex arcade(R"re("arcade": \{"score": (\d+), "killed": (\d+), "mode": (\d+)\})re");
    std::smatch m;
    if (!std::regex_search(json, m, arcade)) {
      ADD_FAILURE() << "no arcade state in the report:\n" << json.substr(0, 2000);
      return o;
    }
    o.score = std::stoi(m[1].str());
    o.killed = std::stoi(m[2].str());
    o.mode = std::stoi(m[3].str());
    for (std::size_t at = json.find("\"tag\": \"EnemyJet\""); at != std::string::npos;
         at = json.find("\"tag\": \"EnemyJet\"", at + 1))
      ++o.enemyJets;
    o.playerAlive = json.find("\"tag\": \"Player\"") != std::string::npos;
    return o;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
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
