// A frame of the free-flight test range at 1280 x 720 with the jet in the air
// at full throttle: drawn offscreen in the chase view, in the cockpit view
// (drawn over the chase view), and the frame's CPU work without GL; the same
// chase view without one layer at a time (what each costs is the difference);
// the cost of building the range; and the first frame of a fresh start.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/flighttest.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "frame_timing.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/camera_switch.h"

namespace {

std::unique_ptr<engine::Engine> prepare(bool withGl) { return bench_support::gameEngine(withGl, "skystrike_flight_bench"); }

// The range loaded with the jet in the air over the airfield, cruising.
std::unique_ptr<engine::Engine> airborne(bool withGl) {
  auto eng = prepare(withGl);
  eng->loadSceneNow(content::kFlightTestScene);
  if (auto* jet = eng->scene().findComponent<game::JetController>()) {
    jet->AirStart = true;
    jet->sp = 700.0f;
    jet->transform().setPosition(jet->transform().position() + glm::vec3(0, 150, 0));
    if (jet->Throtle) jet->Throtle->value = 1.0f;
  }
  eng->step(1.0f / 60.0f);  // the view switch finds its cameras when it starts
  return eng;
}

void BM_FlightTestFrame(benchmark::State& state) {
  const bool withGl = state.range(0) != 0;
  const bool cockpit = state.range(1) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = airborne(withGl);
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

// What the chase view is drawn without.
enum class Layer { None, Hud, Particles, Terrain, Woods, Sky, Water };

void BM_FlightTestWithout(benchmark::State& state) {
  bool failed = false;
  const auto gl = bench_support::openGl(state, true, 1280, 720, failed);
  if (failed) return;
  {
    auto eng = airborne(true);
    engine::Scene& scene = eng->scene();
    auto hide = [&](const char* name) {
      if (engine::GameObject* o = scene.find(name)) o->setActive(false);
    };
    switch (static_cast<Layer>(state.range(0))) {
      case Layer::None: break;
      case Layer::Hud: hide("HUD"); break;
      case Layer::Particles:
        for (auto* p : scene.findComponents<engine::ParticleSystem>()) p->setEnabled(false);
        break;
      case Layer::Terrain: hide("Terrain"); break;
      case Layer::Woods: hide("Woods"); break;
      case Layer::Sky:
        for (auto* c : scene.findComponents<engine::Camera>()) {
          c->clear = engine::ClearMode::SolidColor;
          c->backgroundColor = glm::vec4(engine::SceneEnvironment::of(scene).skyHorizon, 1.0f);
        }
        break;
      case Layer::Water: hide("Water"); break;
    }
    bench_support::timeFrames(state, *eng, *eng->subsystem<engine::RenderSystem>(), true);
  }
}
BENCHMARK(BM_FlightTestWithout)
    ->ArgNames({"without"})
    ->DenseRange(0, static_cast<int>(Layer::Water))  // nothing, HUD, particles, terrain, woods, sky, water
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

// From a fresh GL context to the range's first frame drawn: the game's
// subsystems, building the scene, shaders, uploads and the frame itself.
// Mesa keeps compiled shaders on disk, so after the first run this is what a
// player waits for (the window itself takes about 0.1 s more).
void BM_FlightTestFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    bool failed = false;
    const auto gl = bench_support::openGl(state, true, 1280, 720, failed);
    if (failed) return;
    auto eng = prepare(true);
    eng->loadSceneNow(content::kFlightTestScene);
    eng->step(1.0f / 60.0f);
    glFinish();
  }
}
BENCHMARK(BM_FlightTestFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlightTestLoad(benchmark::State& state) {
  auto eng = prepare(false);
  for (auto _ : state) eng->loadSceneNow(content::kFlightTestScene);
}
BENCHMARK(BM_FlightTestLoad)->Unit(benchmark::kMillisecond);

}  // namespace
