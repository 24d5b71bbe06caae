// Recording: every event writes as a line that reads back the same, and a
// recorded run plays back frame for frame the same as it ran.
#include "engine/input/input_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/temp_dir.h"

namespace {

using engine::InputState;
using engine::ScriptInput;

TEST(InputRecording, EveryEventWritesAsALineThatReadsBackTheSame) {
  const double t = 1.0 / 3.0;  // a time no short decimal holds
  const ScriptInput::Action actions[] = {
      ScriptInput::KeyEvent{engine::Key::LeftCtrl, true},
      ScriptInput::AxisEvent{"Horizontal", -0.1f},
      ScriptInput::MouseMoveEvent{{640.1f, 1e-7f}},
      ScriptInput::MouseMotionEvent{{-3.25f, 1e6f}},
      ScriptInput::MouseButtonEvent{2, false},
      ScriptInput::ScrollEvent{-1.5f},
      ScriptInput::TouchEvent{7, engine::TouchPhase::Cancelled, glm::vec2{0.1f, 719.9f}},
      ScriptInput::TouchPathEvent{1, {10, 20}, {30.5f, 40}, 0.7f},
      ScriptInput::TiltEvent{{0.2f, -0.1f, -0.9f}},
      ScriptInput::ButtonEvent{"Fire1", true},
      ScriptInput::TextEvent{"Ace pilot"},
      ScriptInput::ClickEvent{"Sound up"},
      ScriptInput::QuitEvent{},
      ScriptInput::StepEvent{1.0f / 60.0f},
  };
  for (const auto& action : actions) {
    const std::string line = ScriptInput::format(t, action);
    std::vector<std::string> errors;
    const auto back = ScriptInput::parse(line, "line", errors);
    ASSERT_TRUE(back) << line << ": " << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(back->events().size(), 1u) << line;
    EXPECT_EQ(back->events()[0].time, t) << line;
    EXPECT_EQ(ScriptInput::format(back->events()[0].time, back->events()[0].action), line);
    EXPECT_EQ(back->events()[0].action.index(), action.index()) << line;
  }
}

// Plays a scripted hand: each frame it calls what the frame's entry says.
class Hands : public engine::InputSource {
 public:
  std::vector<std::function<void(InputState&)>> frames;
  void poll(InputState& state, double) override {
    if (frame_ < frames.size() && frames[frame_]) frames[frame_](state);
    ++frame_;
  }

 private:
  std::size_t frame_ = 0;
};

// What the game sees of one frame.
std::string seen(const InputState& s) {
  std::ostringstream o;
  o << s.key(engine::Key::W) << s.keyDown(engine::Key::W) << s.keyUp(engine::Key::W) << " "
    << s.button("Fire1") << s.buttonDown("Fire1") << " " << s.axis("Horizontal") << " " << s.mousePosition().x << ","
    << s.mousePosition().y << " " << s.axis("Mouse X") << " " << s.acceleration().x;
  for (const auto& t : s.touches()) o << " t" << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x;
  return o.str();
}

TEST(InputRecording, ARecordedRunPlaysBackFrameForFrame) {
  testing_support::TempDir dir;
  const std::string path = (dir.path() / "run.input").string();
  Hands hands;
  hands.frames = {
      [](InputState& s) { s.setKey(engine::Key::W, true); },
      [](InputState& s) {
        s.setKey(engine::Key::W, false);  // a tap inside one frame: the release waits a frame
        s.setKey(engine::Key::W, true);
        s.setKey(engine::Key::W, false);
        s.setDeviceAxis("Horizontal", 0.25f);
      },
      [](InputState& s) {
        s.touchDown(3, {100, 200});  // also presses Fire1 and moves the mouse: not written twice
        s.setTilt({0.3f, 0, -1});
      },
      [](InputState& s) {
        s.touchMove(3, {150, 210});
        s.setDeviceAxis("Horizontal", 0.25f);  // read again, unchanged
        s.addMouseMotion({4, -2});
      },
      [](InputState& s) { s.touchUp(3, {150, 210}); },
      {},
      [](InputState& s) { s.setKey(engine::Key::W, true); },
  };
  const std::vector<float> steps = {0.016f, 0.02f, 0.0333f, 0.016f, 0.05f, 0.016f, 0.016f, 0.016f};

  std::vector<std::string> live;
  {
    auto recorder = engine::InputRecorder::open(path, hands, "test run");
    ASSERT_TRUE(recorder);
    InputState state;
    double now = 0.0;
    for (float dt : steps) {
      recorder->frameStep(dt);
      now += dt;
      state.beginFrame(now);
      recorder->poll(state, now);
      state.endFeed(dt);
      live.push_back(seen(state));
    }
    ASSERT_TRUE(recorder->finish());
  }

  std::vector<std::string> errors;
  const auto replay = ScriptInput::load(path, errors);
  ASSERT_TRUE(replay) << errors[0];
  ASSERT_EQ(replay->frameSteps(), steps);
  InputState state;
  double now = 0.0;
  std::vector<std::string> played;
  for (float dt : replay->frameSteps()) {
    now += dt;
    state.beginFrame(now);
    replay->poll(state, now);
    state.endFeed(dt);
    played.push_back(seen(state));
  }
  EXPECT_EQ(played, live);
  EXPECT_TRUE(replay->quitRequested());
  EXPECT_EQ(live[2].substr(0, 3), "110");  // the tap's press was seen, its release came a frame later

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("# test run\n", 0), 0u);
  EXPECT_EQ(text.str().find("mouse down"), std::string::npos);  // derived from the touch, not written
}

TEST(InputRecording, AnUnwritableFileIsRefusedAtOnce) {
  Hands hands;
  EXPECT_EQ(engine::InputRecorder::open("/nonexistent-dir/run.input", hands, ""), nullptr);
}

}  // namespace
