// The keyboard axis ramp, the sources of "Fire1", and values from outside
// that must never make the state non-finite.
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/warn_capture.h"

namespace {

using engine::InputState;
using engine::Key;

// Long enough that one frame of the keyboard ramp is a clearly visible step of 0.3.
constexpr float kDt = 0.1f;

// Runs one frame around an optional feed. The caller keeps the clock, so it must pass the same now
// for the whole test. Without a feed nothing new arrives, and keys already down stay down.
void frame(InputState& s, double& now, const std::function<void(InputState&)>& feed = {}) {
  now += kDt;
  s.beginFrame(now);
  if (feed) feed(s);
  s.endFeed(kDt);
}

TEST(InputStateAxis, KeyboardRampsUpSnapsOnReversalAndFallsBack) {
  InputState s;
  double now = 0;
  frame(s, now, [](InputState& in) { in.setKey(Key::D, true); });
  EXPECT_NEAR(s.axis("Horizontal"), 0.3f, 1e-5f);
  // Five more steps of 0.3 would add up to 1.8, so a result of 1 proves the cap.
  for (int i = 0; i < 5; ++i) frame(s, now);
  EXPECT_FLOAT_EQ(s.axis("Horizontal"), 1.0f);  // capped at full deflection

  // Reversing drops through zero at once, then ramps the other way.
  frame(s, now, [](InputState& in) { in.setKey(Key::D, false); in.setKey(Key::Left, true); });
  // A plain ramp down from 1 would give 0.7 here. Getting -0.3 shows that the value first dropped
  // to zero and then took one step the other way.
  EXPECT_NEAR(s.axis("Horizontal"), -0.3f, 1e-5f);

  frame(s, now, [](InputState& in) { in.setKey(Key::Left, false); });
  // With no key held, one frame is enough to bring -0.3 back to zero.
  EXPECT_NEAR(s.axis("Horizontal"), 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(s.axis("Vertical"), 0.0f);
  frame(s, now, [](InputState& in) { in.setKey(Key::W, true); });
  EXPECT_GT(s.axis("Vertical"), 0.0f);
}

TEST(InputStateAxis, LargerOfDeviceAxisAndKeyboardWins) {
  InputState s;
  double now = 0;
  frame(s, now, [](InputState& in) { in.setDeviceAxis("Horizontal", -0.8f); in.setKey(Key::D, true); });
  // Size decides, not sign: the keyboard has reached 0.3 after one frame, which is less than 0.8.
  // Once its ramp reaches 1, it takes over.
  EXPECT_FLOAT_EQ(s.axis("Horizontal"), -0.8f);
  for (int i = 0; i < 5; ++i) frame(s, now);
  EXPECT_FLOAT_EQ(s.axis("Horizontal"), 1.0f);
  frame(s, now, [](InputState& in) { in.setDeviceAxis("Vertical", 3.0f); });
  EXPECT_FLOAT_EQ(s.axis("Vertical"), 1.0f);  // clamped
}

TEST(InputStateFire1, EachSourcePressesAndReleasesIt) {
  const std::vector<std::pair<const char*, std::function<void(InputState&, bool)>>> sources = {
      {"left mouse button", [](InputState& in, bool d) { in.setMouseButton(0, d); }},
      {"left ctrl", [](InputState& in, bool d) { in.setKey(Key::LeftCtrl, d); }},
      {"device button", [](InputState& in, bool d) { in.setDeviceButton("Fire1", d); }},
      {"touch", [](InputState& in, bool d) { d ? in.touchDown(4, {5, 5}) : in.touchUp(4, {5, 5}); }},
  };
  // Every source gets a fresh state, so no other source can be holding the button when it is
  // released.
  for (const auto& [name, press] : sources) {
    SCOPED_TRACE(name);
    InputState s;
    double now = 0;
    frame(s, now, [&](InputState& in) { press(in, true); });
    EXPECT_TRUE(s.button("Fire1"));
    EXPECT_TRUE(s.buttonDown("Fire1"));
    // No feed in this frame: the press must persist by itself, while the down edge is seen for one
    // frame only.
    frame(s, now);
    EXPECT_TRUE(s.button("Fire1"));
    EXPECT_FALSE(s.buttonDown("Fire1"));
    frame(s, now, [&](InputState& in) { press(in, false); });
    EXPECT_FALSE(s.button("Fire1"));
    EXPECT_TRUE(s.buttonUp("Fire1"));
    EXPECT_FALSE(s.button("Fire2"));
  }
}

TEST(InputStateFire1, SecondFingerDoesNotTakeOverTheMouse) {
  InputState s;
  double now = 0;
  frame(s, now, [](InputState& in) { in.touchDown(1, {10, 10}); in.touchDown(2, {500, 500}); });
  // The pointer stays with the first finger, although the second came down later in the same
  // frame.
  EXPECT_EQ(s.mousePosition(), glm::vec2(10, 10));
  frame(s, now, [](InputState& in) { in.touchUp(2, {500, 500}); });
  EXPECT_TRUE(s.button("Fire1"));  // finger 1 still holds it
  frame(s, now, [](InputState& in) { in.touchUp(1, {12, 10}); });
  EXPECT_FALSE(s.button("Fire1"));
}

bool finiteAndBounded(const InputState& s) {
  // Comparisons with NaN are false, so this one bound rejects NaN and infinity as well as large
  // values. It is twice the coordinate limit because two motions at the limit can add up within
  // one frame. The lambda takes both two- and three-part vectors.
  auto ok = [](auto v) { return glm::all(glm::lessThanEqual(glm::abs(v), decltype(v)(2 * InputState::kMaxCoordinate))); };
  bool all = ok(s.mousePosition()) && ok(s.mouseMotion()) && ok(s.acceleration()) &&
             std::isfinite(s.axis("Horizontal")) && std::isfinite(s.axis("Vertical")) &&
             std::isfinite(s.axis("Mouse ScrollWheel"));
  for (const engine::Touch& t : s.touches()) all = all && ok(t.position) && std::isfinite(t.deltaTime);
  return all;
}

TEST(InputStateBoundary, NonFiniteValuesAreDroppedAndHugeOnesClampedFromEverySource) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kHuge = std::numeric_limits<float>::max();
  const std::vector<std::pair<const char*, std::function<void(InputState&, float)>>> sources = {
      {"mouse position", [](InputState& in, float v) { in.setMousePosition({v, 10}); }},
      {"mouse motion", [](InputState& in, float v) { in.addMouseMotion({10, v}); }},
      {"scroll", [](InputState& in, float v) { in.addScroll(v); }},
      {"device axis", [](InputState& in, float v) { in.setDeviceAxis("Horizontal", v); }},
      {"touch down", [](InputState& in, float v) { in.touchDown(3, {v, 10}); }},
      {"touch move", [](InputState& in, float v) { in.touchMove(1, {10, v}); }},
      {"tilt", [](InputState& in, float v) { in.setTilt({0, v, -1}); }},
  };
  for (const auto& [name, feed] : sources) {
    // The largest float is finite, so it tests the clamping, while the first three values test the
    // dropping.
    for (const float v : {kNaN, kInf, -kInf, kHuge, -kHuge}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(v));
      testing_support::WarnCapture warnings;
      InputState s;
      double now = 0;
      // Finger 1 must already be down, or the touch move source would have nothing to move.
      frame(s, now, [](InputState& in) { in.touchDown(1, {5, 5}); });
      // Fed twice in one frame, so that a repeated warning would show up in the count below.
      frame(s, now, [&](InputState& in) { feed(in, v); feed(in, v); });
      EXPECT_TRUE(finiteAndBounded(s));
      EXPECT_EQ(warnings.lines().size(), 1u);  // once per kind, not once per event
    }
  }
}

TEST(InputStateBoundary, TouchesWithBadPositionsNeverBeginButAlwaysEnd) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  InputState s;
  double now = 0;
  frame(s, now, [&](InputState& in) { in.touchDown(1, {kNaN, 0}); in.touchDown(2, {40, 50}); });
  // The finger with the NaN position is not registered at all, so finger 2 is the first entry.
  ASSERT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touches()[0].fingerId, 2);
  frame(s, now, [&](InputState& in) { in.touchUp(2, {0, kNaN}); });
  EXPECT_EQ(s.touches()[0].phase, engine::TouchPhase::Ended);  // no finger stays held
  // The bad lift position is ignored as a whole, including its valid x of 0, and the last good
  // position stays.
  EXPECT_EQ(s.touches()[0].position, glm::vec2(40, 50));
  // The touch is still listed as ended in this frame, but it no longer holds the button.
  EXPECT_FALSE(s.button("Fire1"));
}

}  // namespace
