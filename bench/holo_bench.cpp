// The holographic panel's frame at 1280 x 720: the panel, its control window
// and the ornaments, drawn offscreen under llvmpipe or as CPU work without GL.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "frame_timing.h"

namespace {

void BM_HoloPanelFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  auto eng = bench_support::gameEngine(withGl, "skystrike_holo_bench");
  eng->loadSceneNow("holopanel");
  bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl);
}
BENCHMARK(BM_HoloPanelFrame)->ArgName("gl")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawn frame without one of its parts: the difference is what that part costs.
void BM_HoloPanelWithout(benchmark::State& state) {
  bool failed = false;
  const auto gl = bench_support::openGl(state, true, 1280, 720, failed);
  if (failed) return;
  auto eng = bench_support::gameEngine(true, "skystrike_holo_bench");
  eng->loadSceneNow("holopanel");
  const char* parts[] = {nullptr, "Holo panel", "Panel controls"};
  if (const char* name = parts[state.range(0)])
    if (engine::GameObject* o = eng->scene().find(name)) o->setActive(false);
  bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), true);
}
BENCHMARK(BM_HoloPanelWithout)
    ->ArgNames({"without"})
    ->DenseRange(0, 2)  // nothing, the panel, the control windows
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
