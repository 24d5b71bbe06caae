// The missions of both campaigns: building each (the hitch when it loads), a
// frame of each campaign's heaviest with the autopilot in the fight, drawn
// offscreen at 1280 x 720 and as CPU work without GL, and a frame full of
// missiles' smoke.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "frame_timing.h"
#include "game/autopilot/autopilot.h"

namespace {

// 1..6: "Scene1".."Scene6"; 7..12: "Scene1d".."Scene6d".
std::string missionName(int n) { return n <= 6 ? "Scene" + std::to_string(n) : "Scene" + std::to_string(n - 6) + "d"; }

void BM_MissionLoad(benchmark::State& state) {
  auto eng = bench_support::gameEngine(false, "skystrike_mission_bench");
  const std::string scene = missionName(static_cast<int>(state.range(0)));
  for (auto _ : state) eng->loadSceneNow(scene);
  state.SetLabel(scene);
}
BENCHMARK(BM_MissionLoad)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// Flies `scene` with the autopilot for `seconds`, then times its frames.
void flyAndTimeFrames(benchmark::State& state, const std::string& scene, bool withGl, float seconds) {
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = bench_support::gameEngine(withGl, "skystrike_mission_bench");
    game::autopilot::Autopilot pilot(*eng);
    eng->setInputSource(&pilot);
    eng->loadSceneNow(scene);
    for (int i = 0; i < static_cast<int>(60.0f * seconds); ++i) eng->step(1.0f / 60.0f);
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl);
    eng->setInputSource(nullptr);
  }
  state.SetLabel(scene);
}

// "Scene6" holds the most of the first campaign: four enemy jets, the most
// ground defences, our base and its buildings; "Scene6d" of the second: five
// enemy jets and the base with the most defences, the jet in the air. Each
// repetition flies the mission afresh to the same moment: into the fight
// (the second campaign takes off first).
void BM_MissionFrame(benchmark::State& state) {
  const bool firstCampaign = state.range(1) == 1;
  flyAndTimeFrames(state, firstCampaign ? "Scene6" : "Scene6d", state.range(0) != 0, firstCampaign ? 3.0f : 20.0f);
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"gl", "campaign"})
    ->ArgsProduct({{1, 0}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    // Ten seconds of the fight: timed for longer, the average would take in the
    // far cheaper frames after the last enemy falls.
    ->Iterations(600)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The missiles' smoke in a fight: "Scene3" from the autopilot's first
// missiles on, its trails crossing the chase view for the 450 frames timed.
void BM_MissileSmokeFrame(benchmark::State& state) { flyAndTimeFrames(state, "Scene3", true, 1.7f); }
BENCHMARK(BM_MissileSmokeFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(450)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
