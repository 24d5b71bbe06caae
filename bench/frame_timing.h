// Shared by the benchmarks that time whole engine frames, drawn offscreen or not.
#pragma once
#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <memory>

#include "engine/core/engine.h"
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

// Warms the scene up (particles at full flow, buffers filled), then times one
// 60 Hz frame per iteration and reports the renderer's counters.
inline void timeFrames(benchmark::State& state, engine::Engine& eng, const engine::RenderSystem& rs, bool withGl) {
  for (int i = 0; i < 30; ++i) eng.step(1.0f / 60.0f);
  if (withGl) glFinish();
  for (auto _ : state) {
    eng.step(1.0f / 60.0f);
    if (withGl) glFinish();  // offscreen drivers draw lazily: wait for the frame
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = rs.stats().drawCalls;
  state.counters["triangles"] = static_cast<double>(rs.stats().triangles);
}

}  // namespace bench_support
