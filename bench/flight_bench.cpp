// One frame of the free-flight test range, headless: the jet at full throttle
// on its take-off roll and climb, with the terrain, airfield and HUD loaded.
#include <benchmark/benchmark.h>

#include "app/options.h"
#include "app/subsystems.h"
#include "content/scenes.h"
#include "content/scenes/flighttest.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "game/aircraft/jet_controller.h"

namespace {

// A headless engine with the run's subsystems and the game's scenes.
void prepare(engine::Engine& engine) {
  engine::log::setLevel(engine::log::Level::Warn);
  app::Options options;
  options.headless = true;
  app::addSubsystems(engine, false, options);
  content::registerScenes(engine.catalogue());
}

void BM_FlightTestFrame(benchmark::State& state) {
  engine::Engine engine;
  prepare(engine);
  engine.loadSceneNow(content::kFlightTestScene);
  if (auto* jet = engine.scene().findComponent<game::JetController>())
    if (jet->Throtle) jet->Throtle->value = 1.0f;
  for (int i = 0; i < 10; ++i) engine.step(0.02f);  // past start-up
  for (auto _ : state) engine.step(0.02f);
}
BENCHMARK(BM_FlightTestFrame)->Unit(benchmark::kMicrosecond);

void BM_FlightTestLoad(benchmark::State& state) {
  engine::Engine engine;
  prepare(engine);
  for (auto _ : state) engine.loadSceneNow(content::kFlightTestScene);
}
BENCHMARK(BM_FlightTestLoad)->Unit(benchmark::kMillisecond);

}  // namespace
