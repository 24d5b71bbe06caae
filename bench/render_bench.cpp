// Frame time of the renderer on a scene of ~50 faceted jets with exhaust,
// terrain, a trail and text at 1280 x 720, drawn offscreen; and the same
// frame's CPU-only work (particles, visibility) without GL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "content/world/terrain.h"
#include "engine/core/scene.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/mesh_renderer.h"
#include "frame_timing.h"
#include "support/render_showcase.h"

namespace {

void runShowcase(benchmark::State& state, bool withGl) {
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(1280, 720));
    auto& rs = eng.addSubsystem<engine::RenderSystem>(withGl);
    testing_support::ShowcaseOptions options;
    options.aircraft = static_cast<int>(state.range(0));
    options.exhaust = state.range(1) != 0;
    options.terrainCells = static_cast<int>(state.range(2));
    eng.catalogue().add("showcase", [options](engine::Scene& s) { testing_support::buildShowcase(s, options); });
    eng.loadSceneNow("showcase");
    bench_support::timeFrames(state, eng, rs, withGl);
  }
}

void BM_RenderShowcaseFrame(benchmark::State& state) { runShowcase(state, true); }
void BM_RenderShowcaseHeadless(benchmark::State& state) { runShowcase(state, false); }

}  // namespace

BENCHMARK(BM_RenderShowcaseFrame)
    ->ArgNames({"aircraft", "exhaust", "terrain"})
    ->Args({50, 1, 96})  // the whole scene
    ->Args({50, 0, 96})  // without particles
    ->Args({0, 0, 96})   // terrain and sky
    ->Args({0, 0, 0})    // sky alone: the floor set by filling the screen
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_RenderShowcaseHeadless)->ArgNames({"aircraft", "exhaust", "terrain"})->Args({50, 1, 96})->Unit(benchmark::kMicrosecond)->UseRealTime();

namespace {

// The horizon the renderer works out per camera over the range's terrain,
// from 60 m over the hills (the most the ground hides) asked for the chunks.
// The range's terrain, seen from 60 m over its hills.
struct RangeGround {
  RangeGround() {
    eng.catalogue().add("range", [&](engine::Scene& s) { content::buildTerrain(s, spec); });
    eng.loadSceneNow("range");
    grounds = {eng.scene().findComponents<engine::GroundOccluder>()[0]};
  }
  engine::Engine eng{{}, std::make_unique<engine::HeadlessPlatform>(64, 64)};
  const content::TerrainSpec spec;
  std::vector<const engine::GroundOccluder*> grounds;
  const glm::vec3 eye{2500.0f, content::terrainHeight(spec, 2500.0f, 3000.0f) + 60.0f, 3000.0f};
};

void BM_HorizonOverTheRange(benchmark::State& state) {
  RangeGround range;
  engine::Engine& eng = range.eng;
  const auto& grounds = range.grounds;
  const glm::vec3 eye = range.eye;
  std::vector<std::pair<float, engine::Bounds>> boxes;
  for (const engine::MeshRenderer* r : eng.scene().findComponents<engine::MeshRenderer>())
    boxes.emplace_back(engine::HorizonCuller::distanceAlongGround(eye, r->bounds()), r->bounds());
  std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int hidden = 0;
  for (auto _ : state) {
    engine::HorizonCuller culler(eye, grounds);
    hidden = 0;
    for (const auto& [distance, box] : boxes) hidden += culler.hides(box) ? 1 : 0;
    benchmark::DoNotOptimize(hidden);
  }
  state.counters["hidden"] = hidden;
  state.counters["boxes"] = static_cast<double>(boxes.size());
}

// What the sky's cut adds per camera: the ground's horizon within the far plane.
void BM_SkyHorizonOverTheRange(benchmark::State& state) {
  RangeGround range;
  const engine::HorizonCuller culler(range.eye, range.grounds);
  for (auto _ : state) benchmark::DoNotOptimize(culler.groundWithin(18000.0f));
}

}  // namespace

BENCHMARK(BM_HorizonOverTheRange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkyHorizonOverTheRange)->Unit(benchmark::kMicrosecond);
