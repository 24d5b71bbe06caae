// The first campaign's missions: building each (the hitch when it loads), and
// a frame of the heaviest one with the autopilot in the fight, drawn offscreen
// at 1280 x 720 and as CPU work without GL.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "frame_timing.h"
#include "game/autopilot/autopilot.h"

namespace {

std::string missionName(int n) { return "Scene" + std::to_string(n); }

void BM_MissionLoad(benchmark::State& state) {
  auto eng = bench_support::gameEngine(false, "skystrike_mission_bench");
  const std::string scene = missionName(static_cast<int>(state.range(0)));
  for (auto _ : state) eng->loadSceneNow(scene);
  state.SetLabel(scene);
}
BENCHMARK(BM_MissionLoad)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// "Scene6" holds the most: four enemy jets, the most ground defences, our base and its buildings.
void BM_MissionFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = bench_support::gameEngine(withGl, "skystrike_mission_bench");
    game::autopilot::Autopilot pilot(*eng);
    eng->setInputSource(&pilot);
    eng->loadSceneNow("Scene6");
    for (int i = 0; i < 60 * 3; ++i) eng->step(1.0f / 60.0f);  // into the fight
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl);
    eng->setInputSource(nullptr);
  }
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"gl"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
