// A frame of the free-flight test range at 1280 x 720 with the jet in the air
// at full throttle: drawn offscreen in the chase view, in the cockpit view
// (drawn over the chase view), and the frame's CPU work without GL; and the
// cost of building the range.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/flighttest.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "frame_timing.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/camera_switch.h"

namespace {

std::unique_ptr<engine::Engine> prepare(bool withGl) { return bench_support::gameEngine(withGl, "skystrike_flight_bench"); }

void BM_FlightTestFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const bool cockpit = state.range(1) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = prepare(withGl);
    eng->loadSceneNow(content::kFlightTestScene);
    if (auto* jet = eng->scene().findComponent<game::JetController>()) {
      jet->AirStart = true;  // in the air over the airfield, cruising
      jet->sp = 700.0f;
      jet->transform().setPosition(jet->transform().position() + glm::vec3(0, 150, 0));
      if (jet->Throtle) jet->Throtle->value = 1.0f;
    }
    eng->step(1.0f / 60.0f);  // the view switch finds its cameras when it starts
    if (cockpit)
      if (auto* view = eng->scene().findComponent<game::CameraSwitch>()) view->CockPitView();
    if (game::CameraSwitch::c != cockpit) {
      state.SkipWithError("the range did not show the view asked for");
      return;
    }
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), withGl);
  }
}
BENCHMARK(BM_FlightTestFrame)
    ->ArgNames({"gl", "cockpit"})
    ->Args({1, 0})  // chase view, what the player sees most
    ->Args({1, 1})  // cockpit view over the chase view
    ->Args({0, 0})  // the frame's CPU work, nothing drawn
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

void BM_FlightTestLoad(benchmark::State& state) {
  auto eng = prepare(false);
  for (auto _ : state) eng->loadSceneNow(content::kFlightTestScene);
}
BENCHMARK(BM_FlightTestLoad)->Unit(benchmark::kMillisecond);

}  // namespace
