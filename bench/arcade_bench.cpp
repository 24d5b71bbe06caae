// A frame of the arcade range at 1280 x 720, the jet cruising with the
// overlay up: drawn offscreen in the chase view and in the cockpit view, and
// the frame's CPU work without GL; and the cost of building the range.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/arcade.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "frame_timing.h"
#include "kit/view_cameras.h"

namespace {

void BM_ArcadeFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const bool cockpit = state.range(1) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = bench_support::gameEngine(withGl, "skystrike_arcade_bench");
    eng->loadSceneNow(content::kArcadeScene);
    eng->step(1.0f / 60.0f);  // the cockpit view joins the views when the jet starts
    auto* views = eng->scene().findComponent<kit::ViewCameras>();
    if (!views || views->cameras.size() != 3) {
      state.SkipWithError("the range has not got its three views");
      return;
    }
    if (cockpit) {
      views->next();
      views->next();
    }
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl);
  }
}
BENCHMARK(BM_ArcadeFrame)
    ->ArgNames({"gl", "cockpit"})
    ->Args({1, 0})  // chase view
    ->Args({1, 1})  // cockpit view
    ->Args({0, 0})  // the frame's CPU work, nothing drawn
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_ArcadeLoad(benchmark::State& state) {
  auto eng = bench_support::gameEngine(false, "skystrike_arcade_bench");
  for (auto _ : state) eng->loadSceneNow(content::kArcadeScene);
}
BENCHMARK(BM_ArcadeLoad)->Unit(benchmark::kMillisecond);

}  // namespace
