// A full frame of the sandbox scene at 1280 x 720: the world drawn offscreen,
// then the HUD and the GUI panel over it; the same without the HUD and GUI to
// split the cost; and the whole frame's CPU work without GL.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes.h"
#include "content/scenes/sandbox.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/ui/ui_system.h"
#include "frame_timing.h"

namespace {

void runSandbox(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const bool withHud = state.range(1) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(1280, 720));
    eng.addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    auto& rs = eng.addSubsystem<engine::RenderSystem>(withGl);
    engine::Gui* gui = nullptr;
    if (withHud) {
      eng.addSubsystem<engine::UiSystem>();
      gui = &eng.addSubsystem<engine::Gui>(withGl);
    }
    content::registerScenes(eng.catalogue());
    eng.loadSceneNow(content::kSandboxScene);
    bench_support::timeFrames(state, eng, rs, withGl);
    if (gui) state.counters["ui_vertices"] = gui->vertexCountLastFrame();
  }
}

void BM_SandboxFrame(benchmark::State& state) { runSandbox(state); }

}  // namespace

BENCHMARK(BM_SandboxFrame)
    ->ArgNames({"gl", "hud_gui"})
    ->Args({1, 1})  // what the player sees
    ->Args({1, 0})  // the 3D world alone
    ->Args({0, 1})  // the frame's CPU work, nothing drawn
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
