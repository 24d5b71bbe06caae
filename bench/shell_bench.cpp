// The game's screens: building each (the hitch of a scene change) and the
// first frame after the change, drawn offscreen at 1280 x 720 (meshes, fonts
// and sprites uploaded) or as CPU work without GL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The longest frame of a scene change as a player meets it, drawn offscreen at
// 1280 x 720: the menu's Play into the hangar (a load at the end of the frame)
// and the loading screen into "Scene1" (a background load that builds the
// mission a stage a frame), up to the new scene's second drawn frame. The
// first change of the process meets cold caches, later ones warm.
void BM_SceneChangeLongestFrame(benchmark::State& state) {
  const bool toMission = state.range(0) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, true, 1280, 720, failed);
  if (failed) return;
  const std::string from = toMission ? "mission2" : "menu2", to = toMission ? "Scene1" : "store";
  double longest = 0.0;
  {
    auto eng = bench_support::gameEngine(true, "skystrike_shell_bench");
    for (auto _ : state) {
      eng->loadSceneNow(from);
      for (int i = 0; i < 5; ++i) eng->step(1.0f / 60.0f);
      glFinish();
      if (toMission) {
        eng->loadSceneAsync(to);
      } else {
        eng->loadScene(to);
      }
      for (int drawn = 0; drawn < 2;) {
        const auto start = std::chrono::steady_clock::now();
        eng->step(1.0f / 60.0f);
        glFinish();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (eng->scene().name() == to) ++drawn;
      }
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.SetLabel(from + " -> " + to);
}
BENCHMARK(BM_SceneChangeLongestFrame)->ArgName("to_mission")->DenseRange(0, 1)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
