// Scheduled calls and routines: game time, real time, time scale 0, ownership.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Component;

class Probe : public Component {};

class SchedulingTest : public testing_support::EngineFixture {
 protected:
  // The extra frame gets the probe past its start, so the tests begin with a component that is
  // already running.
  void SetUp() override {
    load("s", [this](engine::Scene& s) { probe_ = &s.createObject("p").addComponent<Probe>(); });
    step(1);
  }
  Probe* probe_ = nullptr;
};

TEST_F(SchedulingTest, OnceAfterDelayOnGameTime) {
  int calls = 0;
  probe_->schedule("go", 1.0f, [&] { ++calls; });
  EXPECT_TRUE(probe_->isScheduled("go"));
  // 0.98 s stops one frame short of the delay; the next 0.04 s brings the total to 1.02 s, just
  // past it.
  run(0.98);
  EXPECT_EQ(calls, 0);
  run(0.04);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(probe_->isScheduled("go"));
  run(2.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulingTest, RepeatingRunsFirstAfterDelayThenEveryRate) {
  std::vector<double> at;
  probe_->scheduleRepeating("tick", 1.0f, 0.5f, [&] { at.push_back(eng().time().time); });
  run(2.51);
  // Calls fall at about 1.0, 1.5, 2.0 and 2.5 s, so 2.51 s holds four of them.
  ASSERT_EQ(at.size(), 4u);
  const double start = at[0];
  // Calls happen on frames, so the gap may be off by one 0.02 s frame; the tolerance is slightly
  // wider than that.
  EXPECT_NEAR(at[1] - start, 0.5, 0.021);
  EXPECT_NEAR(at[3] - start, 1.5, 0.021);
  probe_->cancelScheduled("tick");
  run(2.0);
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(SchedulingTest, TimeScaleZeroFreezesGameTimeCallsAndRoutinesButNotRealTimeWaits) {
  int gameCalls = 0;
  bool realDone = false, gameDone = false;
  probe_->schedule("g", 0.5f, [&] { ++gameCalls; });
  // The flag is passed as a parameter, not captured. A coroutine keeps its parameters, but
  // captures live in the lambda object, which is gone when this statement ends and before the
  // routine resumes.
  probe_->startRoutine("real", [](bool& flag) -> engine::Routine {
    co_await engine::realSeconds(1.0f);
    flag = true;
  }(realDone));
  probe_->startRoutine("game", [](bool& flag) -> engine::Routine {
    co_await engine::seconds(0.5f);
    flag = true;
  }(gameDone));
  eng().setTimeScale(0.0f);
  const double frozenAt = eng().time().time;
  step(100);  // two real seconds
  EXPECT_EQ(eng().time().time, frozenAt);
  EXPECT_EQ(eng().time().deltaTime, 0.0f);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(realDone);
  eng().setTimeScale(1.0f);
  // None of the 0.5 s waits passed while time was frozen, so this has to cover them in full.
  run(0.6);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_TRUE(gameDone);
}

TEST_F(SchedulingTest, RoutineRunsToFirstWaitAtOnceAndResumesNextFrame) {
  std::vector<std::int64_t> frames;
  auto routine = [](std::vector<std::int64_t>& out, engine::Engine& e) -> engine::Routine {
    for (int i = 0; i < 3; ++i) {
      out.push_back(e.time().frameCount);
      co_await engine::nextFrame();
    }
  };
  // Read before the routine starts. The first recorded frame equals it only because startRoutine
  // runs the body up to its first wait.
  const std::int64_t now = eng().time().frameCount;
  probe_->startRoutine("r", routine(frames, eng()));
  EXPECT_TRUE(probe_->isRoutineRunning("r"));
  step(5);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{now, now + 1, now + 2}));
  EXPECT_FALSE(probe_->isRoutineRunning("r"));
}

TEST_F(SchedulingTest, StopByNameEndsOnlyThatRoutine) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::nextFrame();
    }
  };
  probe_->startRoutine("a", counter(a));
  probe_->startRoutine("b", counter(b));
  step(2);
  probe_->stopRoutine("a");
  step(3);
  // Each routine counts once at its start and once per frame: "a" gives 1 + 2 = 3, and "b", which
  // is not stopped, gives 1 + 2 + 3 = 6.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 6);
}

TEST_F(SchedulingTest, CallsAndRoutinesEndWithTheirComponent) {
  int calls = 0, ticks = 0;
  probe_->schedule("later", 0.1f, [&] { ++calls; });
  probe_->scheduleRepeating("rep", 0.0f, 0.02f, [&] { ++calls; });
  probe_->startRoutine("r", [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::nextFrame();
    }
  }(ticks));
  scene().destroy(probe_->gameObject());
  step(1);  // destroyed at the end of this frame; nothing of it runs afterwards
  // Taken after the last frame instead of expecting zero, since calls may still run in the frame
  // that ends with the destruction.
  const int callsAfter = calls, ticksAfter = ticks;
  run(1.0);
  EXPECT_EQ(calls, callsAfter);
  EXPECT_EQ(ticks, ticksAfter);
}

TEST_F(SchedulingTest, DeactivatingTheObjectStopsItsRoutinesButNotItsScheduledCalls) {
  int calls = 0, ticks = 0;
  probe_->schedule("later", 0.1f, [&] { ++calls; });
  probe_->startRoutine("r", [](int& n) -> engine::Routine {
    for (;;) {
      ++n;
      co_await engine::nextFrame();
    }
  }(ticks));
  probe_->gameObject().setActive(false);
  run(0.5);
  // The one tick is from startRoutine itself; the object was deactivated before a frame could
  // resume the routine.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulingTest, DueCallsRunByDueTimeThenByOrderOfScheduling) {
  // Many calls with few distinct delays, scheduled in a shuffled order, all due in one long frame.
  std::mt19937 random(7);
  // Pairs compare by first member, then second, so a plain sorted check covers both the due time
  // and the order of scheduling.
  std::vector<std::pair<int, int>> ran;  // (delay step, order scheduled)
  for (int order = 0; order < 2000; ++order) {
    const int delayStep = static_cast<int>(random() % 8);
    probe_->schedule("c" + std::to_string(order % 3), 0.01f * static_cast<float>(delayStep),
                     [&ran, delayStep, order] { ran.emplace_back(delayStep, order); });
  }
  // Many calls share one name, and cancelling it drops them all. Orders 1, 4, ... 1999 make 667
  // calls, which leaves 2000 - 667 = 1333.
  probe_->cancelScheduled("c1");
  // Calls cancelled long before they are due must not disturb the rest.
  for (int i = 0; i < 3000; ++i) probe_->schedule("far", 10.0f, [&ran] { ran.emplace_back(-1, -1); });
  probe_->cancelScheduled("far");
  // 0.035 s reaches delay steps 0 to 3 (up to 0.03 s); the next frame takes in the rest, up to
  // 0.07 s.
  step(1, 0.035f);  // the first half
  EXPECT_FALSE(ran.empty());
  step(1, 0.2f);
  ASSERT_EQ(ran.size(), 1333u);
  EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
  for (const auto& [delayStep, order] : ran) EXPECT_NE(order % 3, 1) << order;
  EXPECT_FALSE(probe_->isScheduled("c0"));
}

TEST_F(SchedulingTest, CallsMadeOrRepeatedDuringTheRunWaitCancelledOnesAndLeavingOwnersDoNotRun) {
  Probe* other = &scene().createObject("other").addComponent<Probe>();
  step(1);
  std::vector<std::string> ran;
  // With a rate of 0.001 s it falls due many times within the 0.1 s frame below, yet it runs once
  // per frame.
  probe_->scheduleRepeating("tick", 0.0f, 0.001f, [&] { ran.push_back("tick"); });
  probe_->schedule("first", 0.01f, [&] {
    ran.push_back("first");
    EXPECT_FALSE(probe_->isScheduled("first"));  // a one-off call is no longer scheduled while it runs
    // Due at once, but calls made during a run wait for the next frame, so it shows up only in the
    // second list.
    probe_->schedule("made meanwhile", 0.0f, [&] { ran.push_back("made meanwhile"); });
  });
  // Due before the two 0.03 s calls, so it can stop them even though all are due in the same
  // frame. One is cancelled by name; the other is skipped because its owner is being destroyed.
  probe_->schedule("cancels", 0.02f, [&] {
    ran.push_back("cancels");
    probe_->cancelScheduled("cancelled");
    scene().destroy(other->gameObject());
  });
  probe_->schedule("cancelled", 0.03f, [&] { ran.push_back("cancelled"); });
  other->schedule("owner leaving", 0.03f, [&] { ran.push_back("owner leaving"); });
  // A repeating call still counts as scheduled while it runs, unlike a one-off call, and
  // cancelling itself from inside ends the repeats.
  probe_->scheduleRepeating("once", 0.04f, 0.001f, [&] {
    ran.push_back("once");
    EXPECT_TRUE(probe_->isScheduled("once"));
    probe_->cancelScheduled("once");
  });
  step(1, 0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"tick", "first", "cancels", "once"}));
  ran.clear();
  step(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"tick", "made meanwhile"}));
  EXPECT_TRUE(probe_->isScheduled("tick"));
  EXPECT_FALSE(probe_->isScheduled("once"));
}

}  // namespace
