// A scripted headless flight on the test range: full throttle down the
// runway, take-off, a climb and a turn, read back from the run's report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Throttle up with E, roll, pull up with S once airborne, level out, bank right.
constexpr const char* kTakeOffScript = R"(# take-off and climb
0.0   key down e
2.2   key up e
10.0  key down s
13.0  key up s
16.0  key down d
17.0  key up d
)";

struct Pose {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
};

class FlightTestRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skystrike_flighttest_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "takeoff.input") << kTakeOffScript;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the scene headless for the frames and returns the player's pose from the report.
  Pose fly(int frames) {
    const fs::path report = dir_ / ("report" + std::to_string(frames) + ".json");
    const std::string cmd = std::string("'") + SKYSTRIKE_BINARY + "' --headless --scene flighttest --dt 0.02 --frames " +
                            std::to_string(frames) + " --input '" + (dir_ / "takeoff.input").string() +
                            "' --report '" + report.string() + "' --data-dir '" + (dir_ / "data").string() +
                            "' >/dev/null 2>'" + (dir_ / "err.txt").string() + "'";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "run failed: " << read(dir_ / "err.txt");
    const std::string json = read(report);
    static const std::regex player(
        R"re("tag": "Player", "position": \[([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\], "rotation": \[([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\])re");
    std::smatch m;
    if (!std::regex_search(json, m, player)) {
      ADD_FAILURE() << "no player in the report:\n" << json.substr(0, 2000);
      return {};
    }
    auto f = [&](int i) { return std::stof(m[i].str()); };
    return {{f(1), f(2), f(3)}, {f(4), f(5), f(6)}};
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(FlightTestRun, ThrottlesUpRollsTakesOffAndClimbs) {
  const Pose start = fly(1);
  const Pose rolling = fly(250);   // 5 s: still on its wheels, gathering speed
  const Pose climbed = fly(1000);  // 20 s: airborne, climbed and turned
  EXPECT_LT(start.position.y, 5.0f);
  EXPECT_LT(rolling.position.y, start.position.y + 1.0f) << "still on the runway";
  EXPECT_GT(rolling.position.z, start.position.z + 50.0f) << "rolling down the runway";
  EXPECT_GT(climbed.position.y, 100.0f) << "took off and climbed";
  EXPECT_GT(climbed.position.z, rolling.position.z + 1000.0f);
  EXPECT_GT(climbed.position.x, start.position.x + 5.0f) << "the bank to the right turned it right";
}

}  // namespace
