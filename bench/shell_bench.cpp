// The game's screens: building each (the hitch of a scene change) and the
// first frame after the change, drawn offscreen at 1280 x 720 (meshes, fonts
// and sprites uploaded) or as CPU work without GL.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "frame_timing.h"

namespace {

const char* const kScreens[] = {"title", "menu2", "store", "Missions", "mission2"};

void BM_ScreenChange(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const std::string scene = kScreens[state.range(1)];
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = bench_support::gameEngine(withGl, "skystrike_shell_bench");
    for (auto _ : state) {
      eng->loadSceneNow(scene);
      eng->step(1.0f / 60.0f);
    }
  }
  state.SetLabel(scene);
}
BENCHMARK(BM_ScreenChange)
    ->ArgNames({"gl", "screen"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
