// A scripted headless flight on the test range: full throttle down the
// runway, take-off, a climb and a turn, read back from the run's report.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

namespace {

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
  // Runs the scene headless for the frames and returns the player's pose from the report.
  Pose fly(int frames) {
    const std::string args = "--headless --scene flighttest --dt 0.02 --frames " + std::to_string(frames);
    const testing_support::GameRun run =
        testing_support::runGame(dir_.path(), "takeoff" + std::to_string(frames), args, kTakeOffScript);
    EXPECT_EQ(run.status, 0) << "run failed: " << run.err;
    const auto vec3 = [](const nlohmann::json& a) {
      return glm::vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
    };
    if (run.report.is_object())
      for (const auto& object : run.report["objects"])
        if (object["tag"] == "Player") return {vec3(object["position"]), vec3(object["rotation"])};
    ADD_FAILURE() << "no player in the report:\n" << run.err;
    return {};
  }

  testing_support::TempDir dir_;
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
