// Shared by the benchmarks that time whole engine frames, drawn offscreen or not.
#pragma once
#include <benchmark/benchmark.h>
#include <glad/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/subsystems.h"
#include "content/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/render/render_system.h"
#include "support/gl_context.h"

namespace bench_support {

// The offscreen GL ES 3 context at this size, or null when not wanted. When it
// cannot be made, the benchmark is skipped and `failed` is set.
inline std::unique_ptr<testing_support::GlContext> openGl(benchmark::State& state, bool wanted, int width, int height,
                                                          bool& failed) {
  failed = false;
  if (!wanted) return nullptr;
  auto gl = std::make_unique<testing_support::GlContext>(width, height);
  if (!gl->ok()) {
    state.SkipWithError(gl->error().c_str());
    failed = true;
    return nullptr;
  }
  return gl;
}

// A headless engine with the game's subsystems (saves in a scratch folder
// named `scratch`) and the game's scenes.
inline std::unique_ptr<engine::Engine> gameEngine(bool withGl, const std::string& scratch) {
  engine::log::setLevel(engine::log::Level::Warn);
  auto eng = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::HeadlessPlatform>(1280, 720));
  app::Options options;
  options.headless = true;
  options.dataDir = (std::filesystem::temp_directory_path() / scratch).string();
  app::addSubsystems(*eng, withGl, options);
  content::registerScenes(eng->catalogue());
  return eng;
}

// CPU time of the whole process so far, in seconds: with a software
// rasteriser it counts the driver's drawing threads too, and it barely moves
// when other work shares the cores (real time does).
inline double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// Warms the scene up (particles at full flow, buffers filled), then times one
// 60 Hz frame per iteration and reports the renderer's counters. `beforeFrame`,
// when given, runs ahead of every frame (warm-up included), inside the timing.
inline void timeFrames(benchmark::State& state, engine::Engine& eng, const engine::RenderSystem& rs, bool withGl,
                       const std::function<void()>& beforeFrame = {}) {
  for (int i = 0; i < 30; ++i) {
    if (beforeFrame) beforeFrame();
    eng.step(1.0f / 60.0f);
  }
  if (withGl) glFinish();
  const double cpuBefore = processCpuSeconds();
  using Clock = std::chrono::steady_clock;
  Clock::duration setUp{}, raster{};
  for (auto _ : state) {
    const auto start = Clock::now();
    if (beforeFrame) beforeFrame();
    eng.step(1.0f / 60.0f);
    const auto stepped = Clock::now();
    if (withGl) glFinish();  // offscreen drivers draw lazily: wait for the frame
    setUp += stepped - start;
    raster += Clock::now() - stepped;
  }
  const auto frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  auto perFrameMs = [&](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / frames; };
  // Milliseconds of process CPU per frame (all threads).
  state.counters["cpu_all_ms"] = (processCpuSeconds() - cpuBefore) * 1e3 / frames;
  // Real time of the frame's step, the main thread alone (the game's work and
  // the driver's vertex shading and binning, while a software rasteriser's
  // threads wait for the flush), and of the drawing after it.
  state.counters["setup_ms"] = perFrameMs(setUp);
  state.counters["raster_ms"] = perFrameMs(raster);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = rs.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(rs.stats().triangles);
  state.counters["hidden_by_ground"] = rs.stats().hiddenByGround;
  if (const auto* gui = eng.subsystem<engine::Gui>()) state.counters["gui_draw_calls"] = gui->drawCallsLastFrame();
}

}  // namespace bench_support
