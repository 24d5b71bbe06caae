// A frame of a fight at 1280 x 720 with the autopilot at the controls and a
// steady 200 of the player's gun rounds in flight, on the combat range
// (framed flight) and on the free-flight range: drawn offscreen, and the
// frame's CPU work without GL.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/scenes/combatrange.h"
#include "content/scenes/flighttest.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "frame_timing.h"
#include "game/autopilot/autopilot.h"
#include "kit/projectile_launcher.h"

namespace {

constexpr int kLiveRounds = 200;

// Launchers high over the range firing copies of the player's gun round up
// into empty sky, topped up every frame so `count` stay in flight.
class LiveRounds {
 public:
  LiveRounds(engine::Scene& scene, int count) : count_(count) {
    auto* gun = scene.findWithTag("gunl");
    auto* template_ = gun ? gun->getComponent<kit::ProjectileLauncher>() : nullptr;
    for (int i = 0; i < 4; ++i) {
      engine::GameObject& o = scene.createObject("Bench gun");
      o.transform().setPosition({i * 40.0f, 3000.0f, 0.0f});
      o.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});  // straight up
      auto& l = o.addComponent<kit::ProjectileLauncher>();
      if (template_) static_cast<kit::ProjectileSettings&>(l) = *template_;
      if (template_) l.projectile = template_->projectile;
      l.unlimited = true;
      l.fireInterval = 0.0f;
      l.lifetime = 30.0f;
      launchers_.push_back(&l);
    }
  }
  void topUp() {
    for (kit::ProjectileLauncher* l : launchers_)
      if (alive() < count_) l->shoot();
  }
  int alive() const {
    int n = 0;
    for (const kit::ProjectileLauncher* l : launchers_) n += static_cast<int>(l->inFlight().size());
    return n;
  }

 private:
  int count_;
  std::vector<kit::ProjectileLauncher*> launchers_;
};

void BM_CombatFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const bool freeFlight = state.range(1) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = bench_support::gameEngine(withGl, "skystrike_combat_bench");
    game::autopilot::Autopilot pilot(*eng);
    eng->setInputSource(&pilot);
    eng->loadSceneNow(freeFlight ? content::kFlightTestScene : content::kCombatRangeScene);
    // Into the fight (on the free-flight range: take-off and the first attack run), then the rounds.
    for (int i = 0; i < 60 * (freeFlight ? 30 : 3); ++i) eng->step(1.0f / 60.0f);
    LiveRounds rounds(eng->scene(), kLiveRounds);
    while (rounds.alive() < kLiveRounds) {
      rounds.topUp();
      eng->step(1.0f / 60.0f);
    }
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl,
                              [&] { rounds.topUp(); });
    state.counters["rounds"] = rounds.alive();
    eng->setInputSource(nullptr);
  }
}
BENCHMARK(BM_CombatFrame)
    ->ArgNames({"gl", "free_flight"})
    ->Args({1, 0})  // the combat range as the player sees it
    ->Args({0, 0})  // its CPU work, nothing drawn
    ->Args({1, 1})  // the free-flight range
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
