// Costs of the animation stack and the aircraft builder: building one
// aircraft (a mission scene builds all eleven), and one frame of many
// aircraft whose models roll while their wheels retract.
#include <benchmark/benchmark.h>

#include "content/aircraft/aircraft_builder.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace {

void BM_BuildAircraft(benchmark::State& state) {
  engine::Engine eng;
  const content::AircraftSpec spec = content::aircraftSpec(static_cast<int>(state.range(0)));
  eng.catalogue().add("empty", [](engine::Scene&) {});
  for (auto _ : state) {
    state.PauseTiming();
    eng.loadSceneNow("empty");  // a fresh scene each time
    state.ResumeTiming();
    benchmark::DoNotOptimize(&content::buildAircraft(eng.scene(), spec));
  }
}
BENCHMARK(BM_BuildAircraft)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

// One frame of N aircraft, half rolling and all wheels running their clips.
void BM_AnimatedAircraftFrame(benchmark::State& state) {
  engine::Engine eng;
  const int n = static_cast<int>(state.range(0));
  eng.catalogue().add("fleet", [n](engine::Scene& s) {
    for (int i = 0; i < n; ++i) {
      auto& jet = content::buildAircraft(s, content::aircraftSpec(i % content::kAircraftCatalogueSize));
      jet.transform().setPosition({30.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
  });
  eng.loadSceneNow("fleet");
  eng.step(0.02f);
  int i = 0;
  for (auto* a : eng.scene().findComponents<engine::Animator>())
    if (a->hasParameter("Multiroling")) a->setBool(i++ % 2 ? "Multiroling" : "MultirolingN", true);
  for (auto* a : eng.scene().findComponents<engine::Animation>()) {
    a->state(a->defaultClip()).loop = true;  // keep them busy
    a->play();
  }
  for (auto _ : state) eng.step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatedAircraftFrame)->Arg(11)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
