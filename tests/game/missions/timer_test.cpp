// The mission countdown: its read-outs, its stop while paused, and when it
// asks the radio for the time warnings.
#include "game/missions/timer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/missions/command_sounds.h"
#include "support/engine_fixture.h"

namespace {

using game::Timer;

// Counts each warning in place of the base class's response. The timer may ask on many frames in a
// row, so the tests compare counts and not single calls.
class WarningLog : public game::CommandSounds {
 public:
  void OneMinuteletf() override { ++oneMinute; }
  void ThirtySecondsLeft() override { ++thirty; }
  void TensecsRemaning() override { ++ten; }
  int oneMinute = 0, thirty = 0, ten = 0;
};

// build() sets up a radio tagged "cva" and a timer with three text fields, then steps once so that
// the read-outs are filled before a test looks at them.
class TimerTest : public testing_support::EngineFixture {
 protected:
  void build(float gameTime) {
    load("Scene" + std::to_string(++scenes_), [this, gameTime](engine::Scene& s) {
      auto& cva = s.createObject("Command");
      cva.setTag("cva");
      radio = &cva.addComponent<WarningLog>();
      auto& controller = s.createObject("Controller");
      timer = &controller.addComponent<Timer>();
      timer->gameTime = gameTime;
      timer->mins = &s.createObject("mins").addComponent<engine::Text>();
      timer->secs = &s.createObject("secs").addComponent<engine::Text>();
      timer->MilliSecs = &s.createObject("hundredths").addComponent<engine::Text>();
    });
    step();
  }
  std::string shown() const {
    return timer->mins->text + ":" + timer->secs->text + ":" + timer->MilliSecs->text;
  }

  Timer* timer = nullptr;
  WarningLog* radio = nullptr;
  int scenes_ = 0;
};

TEST_F(TimerTest, ReadOutsShowMinutesSecondsAndHundredths) {
  struct Case {
    float gameTime, after;
    const char* shown;
  };
  // 75.4 s splits into 1 minute, 15 seconds and 40 hundredths, with nothing taken off for the step
  // in build(). 64.505 less 5 leaves 59.505, shown as 59:50; the extra 0.005 keeps float error
  // from turning it into 49.
  const Case cases[] = {
      {75.4f, 0.0f, "01:15:40"},
      {180.0f, 0.0f, "03:00:00"},
      {600.0f, 0.0f, "10:00:00"},
      {64.505f, 5.0f, "00:59:50"},
      {30.0f, 40.0f, "00:00:00"},  // used up: it stays at zero
  };
  for (const Case& c : cases) {
    build(c.gameTime);
    // Frames of 0.25 s are exact in binary, so 5 s is 20 frames with no drift in the sum.
    if (c.after > 0.0f) run(c.after, 0.25f);
    // A frame of zero length refreshes the texts without using up any time.
    step(1, 0.0f);
    EXPECT_EQ(shown(), c.shown) << c.gameTime << " s after " << c.after;
    EXPECT_GE(timer->RemainingTime, 0.0f);
  }
}

TEST_F(TimerTest, TheCountStandsStillWhileTheClockIsStopped) {
  build(100.0f);
  run(2.0);
  const float left = timer->RemainingTime;
  eng().setTimeScale(0.0f);
  step(100);
  // Exact equality is meant: with the time scale at zero, 100 frames must take off nothing at all.
  EXPECT_EQ(timer->RemainingTime, left);
  eng().setTimeScale(1.0f);
  run(1.0);
  EXPECT_NEAR(timer->RemainingTime, left - 1.0f, 0.05f);
}

TEST_F(TimerTest, WarningsComeOnEveryFrameInsideTheirWindows) {
  build(61.0f);
  run(3.0, 0.1f);  // 61 .. 58 s left: one second inside the first window, inclusive
  // One second holds ten frames of 0.1 s, or eleven with both ends counted; the limits leave room
  // for rounding.
  EXPECT_GE(radio->oneMinute, 10);
  EXPECT_LE(radio->oneMinute, 12);
  run(33.0, 0.1f);  // down to 25 s left
  EXPECT_GE(radio->thirty, 10);
  run(20.0, 0.1f);  // down to 5 s left
  EXPECT_GE(radio->ten, 10);
  const int before = radio->oneMinute + radio->thirty + radio->ten;
  // The 5 s left run out halfway through, so the later frames stand at zero. The sum must not
  // grow, which also shows that the last window closes before 5 s.
  run(10.0, 0.1f);  // at zero, no window
  EXPECT_EQ(radio->oneMinute + radio->thirty + radio->ten, before);
}

TEST_F(TimerTest, AMissionShorterThanAMinuteNeverWarnsOfTheMinute) {
  build(45.0f);
  // Starting at 45 s, the count passes the thirty-second window but never the one for the minute.
  run(46.0, 0.1f);
  EXPECT_EQ(radio->oneMinute, 0);
  EXPECT_GT(radio->thirty, 0);
}

}  // namespace
