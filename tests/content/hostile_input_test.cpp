// Every scene of the game played with hostile input: NaN, infinities and the
// largest floats from every device, through the input state as a device
// would send them, on a desktop and on a phone (where the flight models
// steer by tilt). Whatever arrives, no object (the jets and their flight
// models among them) may end up with a non-finite position or angle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"

namespace {

using engine::InputState;
using engine::Key;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kBad[] = {kNaN, kInf, -kInf, kMax, -kMax, InputState::kMaxCoordinate, -InputState::kMaxCoordinate};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Run {
  std::string scene;
  bool phone;
};

class HostileInput : public testing_support::EngineFixture, public ::testing::WithParamInterface<Run> {
 protected:
  void SetUp() override {
    auto* platform = dynamic_cast<engine::HeadlessPlatform*>(&eng().platform());
    ASSERT_NE(platform, nullptr);
    platform->android = GetParam().phone;
    content::registerScenes(eng().catalogue());
    eng().setInputSource(&feed_);
    ASSERT_TRUE(eng().loadSceneNow(GetParam().scene));
  }

  // Frame n's input: full throttle and a pull on the keys (so the jet flies),
  // and one bad value on every other channel, a different one each frame.
  void feedFrame(int n) {
    const float bad = kBad[n % std::size(kBad)];
    const float other = kBad[(n / 3) % std::size(kBad)];
    feed_.next([=](InputState& in) {
      in.setKey(Key::E, true);
      in.setKey(Key::S, n % 200 > 100);
      in.setKey(Key::G, n % 90 == 0);
      in.setTilt({bad, other, bad});
      in.setDeviceAxis("Horizontal", bad);
      in.setDeviceAxis("Vertical", other);
      in.setMousePosition({bad, other});
      in.addMouseMotion({other, bad});
      in.addScroll(bad);
      // Fingers land on the screen's parts (the stick bottom left, the
      // buttons on the right), are dragged to bad places and lifted there.
      const int finger = n % 4;
      const glm::vec2 start[] = {{150, 150}, {1100, 150}, {640, 360}, {1200, 650}};
      switch ((n / 4) % 3) {
        case 0: in.touchDown(finger, start[finger]); break;
        case 1: in.touchMove(finger, {bad, other}); break;
        default: in.touchUp(finger, {other, bad}); break;
      }
    });
  }

  // The first object whose place or angles are not finite, or "".
  std::string firstNonFinite() {
    for (const auto& object : scene().objects()) {
      const engine::Transform& t = object->transform();
      if (!finite(t.position()) || !finite(t.eulerAngles()) || !finite(t.localPosition()))
        return object->name();
    }
    return "";
  }

  testing_support::FrameInput feed_;
};

TEST_P(HostileInput, NothingInTheSceneBecomesNonFinite) {
  for (int n = 0; n < 600; ++n) {
    feedFrame(n);
    step();
    if (n % 50 == 49) {
      ASSERT_EQ(firstNonFinite(), "") << "after frame " << n;
    }
  }
}

std::vector<Run> everySceneOnBothDevices() {
  engine::SceneCatalogue catalogue;
  content::registerScenes(catalogue);
  std::vector<Run> runs;
  for (int i = 0; i < catalogue.size(); ++i)
    for (const bool phone : {false, true}) runs.push_back({catalogue.nameAt(i), phone});
  return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, HostileInput, ::testing::ValuesIn(everySceneOnBothDevices()),
                         [](const auto& param) { return param.param.scene + (param.param.phone ? "_phone" : "_desktop"); });

}  // namespace
