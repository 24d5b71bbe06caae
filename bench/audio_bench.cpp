// Synthesis of the sound set and the per-frame cost of the audio subsystem.
#include <benchmark/benchmark.h>

#include "content/sounds.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

// The whole set from scratch: the budget is 50 ms.
void BM_BuildSoundSet(benchmark::State& state) {
  // One iteration builds all the sounds, so the reported time is for the whole set and compares
  // directly with the budget.
  for (auto _ : state)
    for (int i = 0; i < content::kSoundCount; ++i) benchmark::DoNotOptimize(content::buildSound(static_cast<content::SoundId>(i)));
}
BENCHMARK(BM_BuildSoundSet)->Unit(benchmark::kMillisecond);

// Times one sound per run, picked by the benchmark's argument; the label puts its name beside the
// number in the results.
void BM_BuildSound(benchmark::State& state) {
  const auto id = static_cast<content::SoundId>(state.range(0));
  state.SetLabel(content::soundName(id));
  for (auto _ : state) benchmark::DoNotOptimize(content::buildSound(id));
}
// DenseRange includes both ends, so the last argument is kSoundCount - 1; one more would cast to
// an id past the set.
BENCHMARK(BM_BuildSound)->DenseRange(0, content::kSoundCount - 1)->Unit(benchmark::kMicrosecond);

// One frame with many moving sources: what the subsystem adds to a frame.
void BM_AudioFrame(benchmark::State& state) {
  const auto mode = static_cast<engine::AudioMode>(state.range(1));
  engine::Engine engine;
  auto& audio = engine.addSubsystem<engine::Audio>(mode);
  const int sources = static_cast<int>(state.range(0));
  // The lambda captures by reference and runs during loadSceneNow below, while `sources` is still
  // in scope.
  engine.catalogue().add("bench", [&](engine::Scene& s) {
    s.createObject("Main Camera").addComponent<engine::AudioListener>();
    for (int i = 0; i < sources; ++i) {
      auto& source = s.createObject("jet").addComponent<engine::AudioSource>();
      source.clip = content::jetEngineLoop();
      source.loop = true;
      source.spatialBlend = 1.0f;
    }
  });
  engine.loadSceneNow("bench");
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.016f;
    // The search and the moves are timed along with the step. All sources share one point circling
    // the origin at radius 50, once in about 393 frames (2π / 0.016), with pitch swinging between
    // 0.8 and 1.2.
    for (auto* source : engine.scene().findComponents<engine::AudioSource>()) {
      source->transform().setPosition({std::sin(t) * 50.0f, 0.0f, std::cos(t) * 50.0f});
      source->pitch = 1.0f + 0.2f * std::sin(t);
    }
    engine.step(0.016f);
  }
  state.SetLabel(engine::toString(audio.mode()));
}
BENCHMARK(BM_AudioFrame)
    ->Args({32, static_cast<int>(engine::AudioMode::Silent)})
    ->Args({32, static_cast<int>(engine::AudioMode::Loopback)})
    ->Unit(benchmark::kMicrosecond);

// Mixing a 60 fps frame of 32 voices in software (what the output thread does).
void BM_LoopbackMix(benchmark::State& state) {
  engine::Engine engine;
  auto& audio = engine.addSubsystem<engine::Audio>(engine::AudioMode::Loopback);
  engine.catalogue().add("bench", [&](engine::Scene& s) {
    s.createObject("Main Camera").addComponent<engine::AudioListener>();
    for (int i = 0; i < 32; ++i) {
      auto& source = s.createObject("jet").addComponent<engine::AudioSource>();
      source.clip = content::jetEngineLoop();
      source.loop = true;
      source.spatialBlend = 1.0f;
      // A row along x from -16 to 15, 10 units ahead on z, so the voices differ in direction and
      // distance.
      source.transform().setPosition({static_cast<float>(i) - 16.0f, 0.0f, 10.0f});
    }
  });
  engine.loadSceneNow("bench");
  // Stepped once before timing; the loop then only mixes, so the sources stay where they are.
  engine.step(0.016f);
  // 800 sample frames are a sixtieth of a second at 48 kHz (48,000 / 60).
  for (auto _ : state) benchmark::DoNotOptimize(audio.renderLoopback(800));
}
BENCHMARK(BM_LoopbackMix)->Unit(benchmark::kMicrosecond);

}  // namespace
