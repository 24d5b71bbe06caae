// Measurements on rendered or synthesised audio for tests.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace testing_support {

// RMS of one channel of interleaved audio (channels = 1 or 2).
inline float rms(const std::vector<float>& samples, int channels = 1, int channel = 0) {
  // The sum runs in double, so a long buffer of small squares doesn't lose them to float rounding.
  double sum = 0.0;
  std::size_t n = 0;
  // Starts at the channel's own offset and steps over whole frames: with channels 2 and channel 1
  // it reads samples 1, 3, 5 and so on.
  for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
    sum += static_cast<double>(samples[i]) * samples[i];
    ++n;
  }
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// The dominant frequency of one channel, from its rising zero crossings.
inline float zeroCrossingFrequency(const std::vector<float>& samples, int rate, int channels = 1, int channel = 0) {
  int crossings = 0;
  int first = -1;
  int last = -1;
  const std::size_t step = static_cast<std::size_t>(channels);
  // A buffer that isn't empty must hold at least channel + 1 samples, as this reads the first
  // frame unchecked.
  float prev = samples.empty() ? 0.0f : samples[static_cast<std::size_t>(channel)];
  int frame = 1;
  for (std::size_t i = static_cast<std::size_t>(channel) + step; i < samples.size(); i += step, ++frame) {
    // Zero itself counts as the positive side, so a wave that touches zero on its way up is
    // counted once.
    if (prev < 0.0f && samples[i] >= 0.0f) {
      if (first < 0) first = frame;
      last = frame;
      ++crossings;
    }
    prev = samples[i];
  }
  if (crossings < 2) return 0.0f;
  // Crossings bound one period fewer than their number. Crossings at frames 100, 200 and 300 at
  // rate 48000 give 2 * 48000 / 200 = 480 Hz.
  return static_cast<float>(crossings - 1) * static_cast<float>(rate) / static_cast<float>(last - first);
}

// Magnitude of one frequency in one channel (Goertzel), per sample.
inline float toneLevel(const std::vector<float>& samples, float hz, int rate, int channels = 1, int channel = 0) {
  const double w = 2.0 * M_PI * hz / rate;
  const double c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  std::size_t n = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
    const double s0 = samples[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
    ++n;
  }
  // The last two states give the squared magnitude without the phase. Over whole cycles a sine of
  // amplitude 0.5 comes out near 0.25, half its amplitude, once divided by n.
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  // Rounding can leave a tiny negative power, which would make the root NaN.
  return n ? static_cast<float>(std::sqrt(std::max(power, 0.0)) / static_cast<double>(n)) : 0.0f;
}

// A plain sine clip.
inline engine::AudioClipPtr sineClip(float hz, float seconds, float amplitude = 0.5f, int rate = 48000) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "sine";
  clip->sampleRate = rate;
  // A fraction of a frame is cut off: 0.5 s at 48000 makes 24000 frames.
  const int frames = static_cast<int>(seconds * static_cast<float>(rate));
  clip->samples.resize(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    clip->samples[static_cast<std::size_t>(i)] =
        amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
  return clip;
}

}  // namespace testing_support
