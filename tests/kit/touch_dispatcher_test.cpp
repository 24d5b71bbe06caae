/*
 * Drives a touch dispatcher through scripted input frames and compares what its handlers receive
 * with the expected events. A test queues input for one frame, the engine polls it during the
 * step, and recorders append phase, finger and position to a vector. The tests cover delivery
 * order, handler lifetime, changes made during dispatch and mouse simulation. A tilt calibrator,
 * also fetched per engine, is checked at the end.
 */
#include "kit/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/tilt_calibrator.h"
#include "support/engine_fixture.h"

namespace {

using engine::TouchPhase;

// Feeds one frame's input events during the engine's input phase.
class FrameFeed : public engine::InputSource {
 public:
  void poll(engine::InputState& state, double) override {
    // The stored feed is emptied before it is called, so it runs for one poll only; later polls
    // add no input until another is queued.
    if (next_) std::exchange(next_, nullptr)(state);
  }
  void next(std::function<void(engine::InputState&)> feed) { next_ = std::move(feed); }

 private:
  std::function<void(engine::InputState&)> next_;
};

// Equality over all members lets whole vectors of events be compared, which checks order and count
// as well as content.
struct Event {
  TouchPhase phase;
  int finger;
  glm::vec2 pos;
  bool operator==(const Event&) const = default;
};

// Lets a failed comparison print readable events instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << engine::touchPhaseName(e.phase) << " #" << e.finger << " (" << e.pos.x << ", " << e.pos.y << ")";
}

class TouchDispatcherTest : public testing_support::EngineFixture {
 protected:
  static constexpr TouchPhase kPhases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                           TouchPhase::Ended, TouchPhase::Cancelled};
  void SetUp() override {
    eng().setInputSource(&feed);
    load("touch", [this](engine::Scene& s) { owner = &s.createObject("Listener").addComponent<engine::Component>(); });
    dispatcher = &kit::TouchDispatcher::of(eng());
  }
  // Registers one recorder per phase on the owner; returns the ids.
  std::vector<int> listen(engine::Component& who, std::vector<Event>& into) {
    std::vector<int> ids;
    // Each recorder keeps a reference to the vector, so the vector must outlive any frame in which
    // the handler can run. The phase is captured by value because the loop variable changes.
    for (TouchPhase p : kPhases)
      ids.push_back(dispatcher->add(p, who, [&into, p](int f, glm::vec2 pos) { into.push_back({p, f, pos}); }));
    return ids;
  }
  // Called without a feed it steps a frame with no new input, which is how a resting finger
  // becomes stationary.
  void frame(std::function<void(engine::InputState&)> feedThis = nullptr) {
    feed.next(std::move(feedThis));
    step();
  }

  FrameFeed feed;
  engine::Component* owner = nullptr;
  kit::TouchDispatcher* dispatcher = nullptr;
};

TEST_F(TouchDispatcherTest, DeliversEachPhaseWithTopLeftPositions) {
  std::vector<Event> got;
  listen(*owner, got);
  // The headless screen is 720 pixels high: y from the top = 720 - y.
  frame([](auto& in) { in.touchDown(3, {100, 700}); });
  frame([](auto& in) { in.touchMove(3, {150, 600}); });
  frame();
  // Three changes land in one frame: finger 3 lifts while 4 and 5 go down. The up is fed first,
  // yet both began events are expected ahead of the ended one.
  frame([](auto& in) {
    in.touchUp(3, {160, 500});
    in.touchDown(4, {10, 20});
    in.touchDown(5, {30, 40});
  });
  frame([](auto& in) {
    // The extra true turns the lift into a cancelled touch rather than an ended one.
    in.touchUp(4, {10, 20}, true);
    in.touchMove(5, {35, 45});
  });
  frame();
  // Within a frame, phase by phase: the new fingers' began before the old one's ended.
  const std::vector<Event> want = {
      {TouchPhase::Began, 3, {100, 20}},       {TouchPhase::Moved, 3, {150, 120}},
      {TouchPhase::Stationary, 3, {150, 120}}, {TouchPhase::Began, 4, {10, 700}},
      {TouchPhase::Began, 5, {30, 680}},       {TouchPhase::Ended, 3, {160, 220}},
      {TouchPhase::Moved, 5, {35, 675}},       {TouchPhase::Cancelled, 4, {10, 700}},
      {TouchPhase::Stationary, 5, {35, 675}},
  };
  EXPECT_EQ(got, want);
}

TEST_F(TouchDispatcherTest, HandlersOfADestroyedOwnerNeverRun) {
  std::vector<Event> kept, dropped;
  listen(*owner, kept);
  auto& doomed = scene().createObject("Doomed").addComponent<engine::Component>();
  auto& removedComponent = scene().createObject("Kept").addComponent<engine::Component>();
  // These handlers share the second vector, so a single stray call from either destroyed owner
  // would show up there.
  const std::vector<int> doomedIds = listen(doomed, dropped);
  listen(removedComponent, dropped);
  scene().destroy(doomed.gameObject());
  scene().destroy(removedComponent);  // the component alone; its object stays
  frame([](auto& in) { in.touchDown(0, {1, 1}); });
  frame();
  // The surviving owner hears two events: began in the first frame and stationary in the second.
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_TRUE(dropped.empty());
  // Five is one handler per phase for the surviving owner; those of both destroyed owners no
  // longer count.
  EXPECT_EQ(dispatcher->handlerCount(), 5u);
  for (int id : doomedIds) dispatcher->remove(id);  // late removal is harmless
  dispatcher->remove(12345);
  EXPECT_EQ(dispatcher->handlerCount(), 5u);
}

TEST_F(TouchDispatcherTest, RemoveFromInsideAHandler) {
  std::vector<std::string> calls;
  int self = 0, victim = 0;
  // The handler changes the list while it is being dispatched: it removes itself and a handler
  // still due this frame, and adds a new one for the same phase.
  self = dispatcher->add(TouchPhase::Began, *owner, [&](int, glm::vec2) {
    calls.push_back("self");
    dispatcher->remove(self);
    dispatcher->remove(victim);
    dispatcher->add(TouchPhase::Began, *owner, [&](int, glm::vec2) { calls.push_back("late"); });
  });
  victim = dispatcher->add(TouchPhase::Began, *owner, [&](int, glm::vec2) { calls.push_back("victim"); });
  frame([](auto& in) { in.touchDown(0, {5, 5}); });  // the victim is gone before its turn; "late" waits
  // A new finger is needed to raise began again. By then the first handler has removed itself, so
  // only the added one answers.
  frame([](auto& in) {
    in.touchUp(0, {5, 5});
    in.touchDown(1, {6, 6});
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
}

TEST_F(TouchDispatcherTest, MouseSimulatesFingerZeroOnlyWithoutRealTouches) {
  std::vector<Event> got;
  listen(*owner, got);
  dispatcher->setMouseSimulation(true);
  frame([](auto& in) {
    in.setMousePosition({40, 700});
    in.setMouseButton(0, true);
  });
  // The button is still held and the mouse has not moved, so the simulated finger is stationary.
  frame();
  frame([](auto& in) { in.setMousePosition({90, 650}); });
  frame([](auto& in) { in.setMouseButton(0, false); });
  // With the button up and nothing fed, no event may follow the ended one.
  frame();
  // A click within one frame is a began and an ended.
  frame([](auto& in) {
    in.setMouseButton(0, true);
    in.setMouseButton(0, false);
  });
  EXPECT_EQ(got, (std::vector<Event>{{TouchPhase::Began, 0, {40, 20}},
                                     {TouchPhase::Stationary, 0, {40, 20}},
                                     {TouchPhase::Moved, 0, {90, 70}},
                                     {TouchPhase::Ended, 0, {90, 70}},
                                     {TouchPhase::Began, 0, {90, 70}},
                                     {TouchPhase::Ended, 0, {90, 70}}}));

  // A real touch also presses the mouse; it is delivered once, as itself.
  got.clear();
  frame([](auto& in) { in.touchDown(7, {300, 300}); });
  frame([](auto& in) { in.touchUp(7, {300, 300}); });
  // An idle frame gives a delayed simulated event the chance to appear before the comparison.
  frame();
  EXPECT_EQ(got, (std::vector<Event>{{TouchPhase::Began, 7, {300, 420}}, {TouchPhase::Ended, 7, {300, 420}}}));

  // Off again: the mouse is only a mouse.
  got.clear();
  dispatcher->setMouseSimulation(false);
  frame([](auto& in) { in.setMouseButton(0, true); });
  frame([](auto& in) { in.setMouseButton(0, false); });
  EXPECT_TRUE(got.empty());
}

// Asking twice for the same engine must return the same object, since callers share its handlers
// or its reference.
TEST_F(TouchDispatcherTest, OnePerEngine) {
  EXPECT_EQ(&kit::TouchDispatcher::of(eng()), dispatcher);
  kit::TiltCalibrator& tilt = kit::TiltCalibrator::of(eng());
  EXPECT_EQ(&kit::TiltCalibrator::of(eng()), &tilt);
}

// Uses an engine of its own without a scene, as the readings come straight from its input state.
TEST(TiltCalibrator, ReadingsAreRelativeToTheCalibratedReference) {
  engine::Engine eng;
  kit::TiltCalibrator& tilt = kit::TiltCalibrator::of(eng);
  eng.input().setTilt({0.1f, -0.6f, -0.8f});
  EXPECT_EQ(tilt.calibrated(), glm::vec3(0.1f, -0.6f, -0.8f));  // uncalibrated: the raw reading
  tilt.calibrate();
  // The reference is subtracted per axis: 0.4 - 0.1 = 0.3, -0.5 + 0.6 = 0.1 and -0.8 + 0.8 = 0.
  eng.input().setTilt({0.4f, -0.5f, -0.8f});
  const glm::vec3 c = tilt.calibrated();
  EXPECT_NEAR(c.x, 0.3f, 1e-6f);
  EXPECT_NEAR(c.y, 0.1f, 1e-6f);
  EXPECT_NEAR(c.z, 0.0f, 1e-6f);
}

}  // namespace
