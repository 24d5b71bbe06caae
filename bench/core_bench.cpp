// One frame of a busy scene: N objects with M components each, doing small
// per-frame work, scheduled calls, routines and finds by tag. Times are
// reported per object. And scheduled calls in bulk, as many resting fingers
// make them: every frame 10,000 new calls and 10,000 due.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

class Worker : public engine::Component {
 public:
  explicit Worker(int index) : index_(index) {}

 protected:
  void start() override {
    if (index_ % 4 == 0) scheduleRepeating("tick", 0.05f, 0.1f, [this] { ++ticks_; });
    if (index_ % 4 == 1) startRoutine("pulse", pulse());
  }
  void update() override {
    transform().rotate({0.0f, 30.0f * time().deltaTime, 0.0f});
    transform().translate({0.0f, 0.0f, 2.0f * time().deltaTime});
    if (index_ % 8 == 2) target_ = scene().findWithTag("Target");
  }
  void lateUpdate() override {
    if (auto* t = target_.get()) distance_ = glm::length(t->transform().position() - transform().position());
  }

 private:
  engine::Routine pulse() {
    for (;;) {
      ++ticks_;
      co_await engine::nextFrame();
      co_await engine::seconds(0.05f);
    }
  }

  int index_;
  int ticks_ = 0;
  float distance_ = 0.0f;
  engine::Ref<engine::GameObject> target_;
};

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int perObject = static_cast<int>(state.range(1));
  engine::Engine eng;
  eng.catalogue().add("bench", [&](engine::Scene& s) {
    for (int i = 0; i < objects; ++i) {
      engine::GameObject& o = s.createObject(std::string("o").append(std::to_string(i)));
      o.setTag(i == objects - 1 ? "Target" : "Untagged");  // the find walks the whole scene
      for (int c = 0; c < perObject; ++c) o.addComponent<Worker>(i * perObject + c);
    }
  });
  eng.loadSceneNow("bench");
  eng.step(0.02f);  // starts run once, outside the measurement
  for (auto _ : state) eng.step(1.0f / 60.0f);
  state.counters["per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_Frame)->ArgsProduct({{100, 1000}, {1, 4}})->ArgNames({"objects", "components"});

// Schedules a batch of calls every frame, each due after the given delay, so
// once the first ones come due as many run as are made.
class Scheduler : public engine::Component {
 public:
  Scheduler(int perFrame, float delay) : perFrame_(perFrame), delay_(delay) {}
  int ran = 0;

 protected:
  void update() override {
    for (int i = 0; i < perFrame_; ++i) schedule("rest", delay_, [this] { ++ran; });
  }

 private:
  int perFrame_;
  float delay_;
};

void BM_ScheduledCalls(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  const float delay = static_cast<float>(state.range(1)) / 1000.0f;
  constexpr float kDt = 0.02f;
  engine::Engine eng;
  Scheduler* scheduler = nullptr;
  eng.catalogue().add("bench", [&](engine::Scene& s) {
    scheduler = &s.createObject("fingers").addComponent<Scheduler>(perFrame, delay);
  });
  eng.loadSceneNow("bench");
  while (eng.time().time < delay + 2 * kDt) eng.step(kDt);  // until calls come due every frame
  const int ranBefore = scheduler->ran;
  for (auto _ : state) eng.step(kDt);
  state.counters["due_per_frame"] =
      benchmark::Counter(static_cast<double>(scheduler->ran - ranBefore) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * perFrame);
}
// A delay of 0 keeps one frame's calls waiting; 1.5 s (a resting finger's) keeps 75 frames' worth.
BENCHMARK(BM_ScheduledCalls)->ArgsProduct({{10000}, {0, 1500}})->ArgNames({"per_frame", "delay_ms"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
