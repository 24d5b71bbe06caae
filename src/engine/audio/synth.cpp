/*
 * Builds sounds by arithmetic on sample buffers: generators make a clip from a wave or from noise,
 * and the other functions filter, shape, mix or loop it. The effects change the clip they are
 * given and hand the same pointer back, so calls can be nested, and a caller who still needs the
 * unprocessed sound takes copy() first; mix, concat and toStereo leave their inputs alone. Steady
 * and moving waves go through renderClip, gain curves through applyGain and one-pole filters
 * through runChain. Clips are combined only when their formats fit; otherwise a warning is logged
 * and the destination stays as it was.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/core/log.h"

namespace engine::synth {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kLn1000 = 6.90775527898f;  // -60 dB

int framesFor(float seconds, int rate) {
  // Written as a negated comparison so that NaN gives 0 frames too, along with zero and negative
  // lengths.
  if (!(seconds > 0.0f) || rate <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(seconds) * rate));
}

AudioClipPtr makeClip(int frames, int rate, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  // A rate of 0 or less gives an empty clip, because framesFor returned 0, but one that still
  // carries a usable sample rate.
  clip->sampleRate = rate > 0 ? rate : kSampleRate;
  clip->channels = channels;
  clip->samples.assign(static_cast<std::size_t>(std::max(frames, 0) * channels), 0.0f);
  return clip;
}

// At least 1, so a damaged clip never divides by zero.
std::size_t channelsOf(const AudioClip& c) { return static_cast<std::size_t>(std::max(c.channels, 1)); }

// Interleaved samples (all channels) in seconds of the clip.
std::size_t samplesIn(const AudioClip& c, float seconds) {
  return static_cast<std::size_t>(framesFor(seconds, c.sampleRate)) * channelsOf(c);
}

float secondsPerFrame(const AudioClip& c) { return 1.0f / static_cast<float>(c.sampleRate > 0 ? c.sampleRate : 1); }

// A sine table with linear interpolation: far cheaper than std::sin per sample
// and within 1e-6 of it.
struct SineTable {
  static constexpr int kSize = 4096;
  // The extra entry repeats the start of the cycle, so at() can read i + 1 even from the last
  // interval; phase 1.0 clamps to i = 4095 with f = 1 and lands exactly on it.
  std::array<float, kSize + 1> values{};
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values[static_cast<std::size_t>(i)] = std::sin(kTwoPi * static_cast<float>(i) / kSize);
  }
  float at(float phase) const {  // phase in 0..1
    const float x = phase * kSize;
    const int i = std::clamp(static_cast<int>(x), 0, kSize - 1);
    const float f = x - static_cast<float>(i);
    return values[static_cast<std::size_t>(i)] + (values[static_cast<std::size_t>(i) + 1] - values[static_cast<std::size_t>(i)]) * f;
  }
};
const SineTable& sineTable() {
  static const SineTable table;
  return table;
}

// Band-limiting correction around a step of a saw or square wave.
float polyBlep(float t, float dt) {
  // t is the phase since the step and dt the phase per sample; only the sample on either side of
  // the step is altered. The correction runs from 0 up to 1 just before the step and from -1 back
  // to 0 after it. With dt = 0.01 and t = 0.005 it is -0.25, so a square that has just jumped to 1
  // reads 0.75.
  if (dt <= 0.0f) return 0.0f;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

template <Wave W>
float waveAt(float phase, float dt) {
  if constexpr (W == Wave::Sine) {
    static const SineTable& table = sineTable();
    return table.at(phase);
  } else if constexpr (W == Wave::Square) {
    // The falling edge sits at phase 0.5; shifting by half a cycle moves it to 0, where polyBlep
    // expects a step. It is subtracted because this step goes down.
    float shifted = phase + 0.5f;
    if (shifted >= 1.0f) shifted -= 1.0f;
    return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(shifted, dt);
  } else if constexpr (W == Wave::Saw) {
    return 2.0f * phase - 1.0f - polyBlep(phase, dt);
  } else {
    // Runs from -1 at phase 0 to 1 at phase 0.5 and back. The wave has no jump, so it needs no
    // correction.
    return 1.0f - 4.0f * std::fabs(phase - 0.5f);
  }
}

// Fills out with the wave; step() gives each sample's phase increment (cycles per sample).
template <Wave W, class Step>
void renderWave(std::vector<float>& out, float amplitude, Step&& step) {
  float phase = 0.0f;
  for (float& s : out) {
    // Half a cycle per sample is the highest frequency a sample rate can carry. The limit also
    // means that one subtraction below is enough to bring the phase back under 1.
    const float dt = std::clamp(step(), 0.0f, 0.5f);
    s = amplitude * waveAt<W>(phase, dt);
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

template <class Step>
AudioClipPtr renderClip(Wave wave, float seconds, float amplitude, int rate, Step&& step) {
  auto clip = makeClip(framesFor(seconds, rate), rate);
  // The wave is chosen once here, outside the sample loop, so each renderWave is compiled for a
  // single shape.
  switch (wave) {
    case Wave::Sine: renderWave<Wave::Sine>(clip->samples, amplitude, step); break;
    case Wave::Square: renderWave<Wave::Square>(clip->samples, amplitude, step); break;
    case Wave::Saw: renderWave<Wave::Saw>(clip->samples, amplitude, step); break;
    case Wave::Triangle: renderWave<Wave::Triangle>(clip->samples, amplitude, step); break;
  }
  return clip;
}

// Multiplies every frame by gainAt(seconds), called once per frame in order
// (so a curve may keep state); a template so envelopes inline.
template <class GainAt>
AudioClipPtr applyGain(AudioClipPtr clip, GainAt&& gainAt) {
  if (!clip) return clip;
  const std::size_t ch = channelsOf(*clip);
  const float spf = secondsPerFrame(*clip);
  // Rounds down, so stray samples that do not fill a last frame are left as they are.
  const std::size_t frames = clip->samples.size() / ch;
  for (std::size_t f = 0; f < frames; ++f) {
    const float g = gainAt(static_cast<float>(f) * spf);
    for (std::size_t k = 0; k < ch; ++k) clip->samples[f * ch + k] *= g;
  }
  return clip;
}

// tanh's shape, cheaper: a Pade approximant that reaches +-1 at |x| = 3.
float softSaturate(float x) {
  if (x <= -3.0f) return -1.0f;
  if (x >= 3.0f) return 1.0f;
  const float x2 = x * x;
  // Meets the limits above without a jump: at x = 3 it gives 3 * 36 / 108 = 1.
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

float onePoleCoefficient(float cutoffHz, int rate) {
  // The cutoff is held just under half the sample rate. The result is the share of the gap to the
  // input that a stage closes per sample: 1000 Hz at 48000 Hz gives 1 - exp(-0.131), about 0.12.
  const float fc = std::clamp(cutoffHz, 1.0f, 0.49f * static_cast<float>(rate));
  return 1.0f - std::exp(-kTwoPi * fc / static_cast<float>(rate));
}

// A chain of one-pole stages (low-pass, or high-pass = input - low-pass) run
// in one pass per channel, so the stages' recurrences overlap.
struct PoleChain {
  static constexpr int kMaxStages = 8;
  std::array<float, kMaxStages> a{};
  std::array<bool, kMaxStages> high{};
  int count = 0;
  void add(float coefficient, bool isHigh, int poles) {
    // A pole count below 1 acts as 1, and stages past the eighth are dropped. A band-pass asked
    // for 5 poles thus gets five high-pass stages and three low-pass ones.
    for (int i = 0; i < std::max(poles, 1) && count < kMaxStages; ++i, ++count) {
      a[static_cast<std::size_t>(count)] = coefficient;
      high[static_cast<std::size_t>(count)] = isHigh;
    }
  }
};

// retune(frame, chain) runs before each frame and may change the coefficients.
template <class Retune>
void runChain(AudioClip& c, PoleChain chain, Retune&& retune) {
  const std::size_t ch = channelsOf(c);
  const std::size_t frames = c.samples.size() / ch;
  const std::size_t n = static_cast<std::size_t>(chain.count);
  for (std::size_t k = 0; k < ch; ++k) {
    std::array<float, PoleChain::kMaxStages> state{};
    for (std::size_t f = 0; f < frames; ++f) {
      // Frames count from 0 again for every channel, but chain keeps the coefficients the previous
      // channel ended with. A retune that changes them must therefore set them at frame 0.
      retune(f, chain);
      float& sample = c.samples[f * ch + k];
      float x = sample;
      for (std::size_t i = 0; i < n; ++i) {
        // The state moves toward the input by the coefficient. With a = 0.25, state 0 and input 1
        // it becomes 0.25; a low-pass stage passes on 0.25, a high-pass stage the remaining 0.75.
        state[i] = chain.a[i] * x + (1.0f - chain.a[i]) * state[i];
        x = chain.high[i] ? x - state[i] : state[i];
      }
      sample = x;
    }
  }
}

struct Stage {
  float cutoffHz;
  bool high;
};

// The clip through fixed one-pole stages, each repeated poles times.
AudioClipPtr filtered(AudioClipPtr clip, std::initializer_list<Stage> stages, int poles) {
  if (!clip) return clip;
  PoleChain chain;
  for (const Stage& stage : stages) chain.add(onePoleCoefficient(stage.cutoffHz, clip->sampleRate), stage.high, poles);
  runChain(*clip, chain, [](std::size_t, PoleChain&) {});
  return clip;
}

// "'name' (2 ch, 48000 Hz)", for the lines that refuse to combine clips.
std::string describe(const AudioClip& c) {
  return log::concat("'", c.name, "' (", c.channels, " ch, ", c.sampleRate, " Hz)");
}

bool sameFormat(const AudioClip& a, const AudioClip& b, const char* what) {
  // Nothing is converted here: clips that differ in rate or channel count must go through resample
  // or toStereo before they are combined.
  if (a.sampleRate == b.sampleRate && a.channels == b.channels) return true;
  log::warn("synth: cannot ", what, " ", describe(b), " with ", describe(a));
  return false;
}

void extend(AudioClip& c, float seconds) {
  // A negative or NaN length adds 0 samples, so this never shortens the clip.
  c.samples.resize(c.samples.size() + samplesIn(c, seconds), 0.0f);
}

// A copy of the first clip, with join(copy, clip) for each further one; null clips are skipped.
template <class Join>
AudioClipPtr combine(const std::vector<AudioClipPtr>& clips, Join&& join) {
  AudioClipPtr out;
  for (const AudioClipPtr& c : clips) {
    if (!c) continue;
    // Copying the first clip keeps the caller's own unchanged and fixes the format that later
    // clips must match. With no clip to copy the result is null.
    if (!out)
      out = std::make_shared<AudioClip>(*c);
    else
      join(out, *c);
  }
  return out;
}

}  // namespace

AudioClipPtr silence(float seconds, int rate) { return makeClip(framesFor(seconds, rate), rate); }

AudioClipPtr oscillator(Wave wave, const std::function<float(float)>& hz, float seconds, float amplitude, int rate) {
  const float spf = 1.0f / static_cast<float>(rate > 0 ? rate : kSampleRate);
  std::size_t i = 0;
  // hz is asked once per sample, in order, with the time in seconds. Its answer times the sample
  // period is the phase step: 480 Hz at 48000 Hz is 0.01 cycles. Adding up steps keeps the wave
  // continuous while the pitch moves.
  return renderClip(wave, seconds, amplitude, rate, [&] { return hz(static_cast<float>(i++) * spf) * spf; });
}

AudioClipPtr tone(Wave wave, float hz, float seconds, float amplitude, int rate) {
  const float dt = std::clamp(hz / static_cast<float>(rate > 0 ? rate : kSampleRate), 0.0f, 0.5f);
  if (wave != Wave::Sine) return renderClip(wave, seconds, amplitude, rate, [dt] { return dt; });
  // A steady sine by the two-term recurrence sin(n+1)w = 2cos(w) sin(nw) - sin(n-1)w.
  auto clip = makeClip(framesFor(seconds, rate), rate);
  const double w = 2.0 * 3.14159265358979 * dt;
  const double c2 = 2.0 * std::cos(w);
  // Seeds the two samples before the start, so the first output is sin(0) = 0. The recurrence
  // feeds on its own results, and double precision keeps the rounding error from building up
  // audibly.
  double y1 = std::sin(-w), y2 = std::sin(-2.0 * w);
  for (float& s : clip->samples) {
    const double y = c2 * y1 - y2;
    y2 = y1;
    y1 = y;
    s = amplitude * static_cast<float>(y);
  }
  return clip;
}

AudioClipPtr sweep(Wave wave, float startHz, float endHz, float seconds, float amplitude, int rate) {
  const double r = rate > 0 ? rate : kSampleRate;
  const double frames = std::max(static_cast<double>(seconds) * r, 1.0);
  // Each sample multiplies the frequency by the same factor, so the pitch moves evenly in octaves:
  // 200 to 800 Hz passes 400 Hz halfway through. The small floors keep a frequency of 0 out of the
  // division and the power.
  const double ratio = std::pow(std::max(endHz, 1e-3f) / static_cast<double>(std::max(startHz, 1e-3f)), 1.0 / frames);
  double dt = std::max(startHz, 1e-3f) / r;
  return renderClip(wave, seconds, amplitude, rate, [&] {
    // The step is returned before it is scaled, so the first sample is at startHz.
    const double now = dt;
    dt *= ratio;
    return static_cast<float>(now);
  });
}

AudioClipPtr noise(Noise colour, float seconds, float amplitude, std::uint32_t seed, int rate) {
  auto clip = makeClip(framesFor(seconds, rate), rate);
  // The xorshift below would stay at 0 forever from a zero state, so seed 0 is replaced. Equal
  // seeds give equal noise.
  std::uint32_t state = seed ? seed : 0x9e3779b9u;
  auto white = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state covers 1 to 2^32 - 1, which this maps onto -1..1.
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
  };
  float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
  for (float& s : clip->samples) {
    const float w = white();
    switch (colour) {
      case Noise::White: s = w; break;
      case Noise::Pink:  // three leaky integrators: about -3 dB per octave
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        s = b0 + b1 + b2 + w * 0.1848f;
        break;
      case Noise::Brown:  // leaky integral: -6 dB per octave
        // Dividing by 1.02 drains the sum a little each sample, so it stays within -1..1 instead
        // of wandering off.
        b0 = (b0 + 0.02f * w) * (1.0f / 1.02f);
        s = b0;
        break;
    }
  }
  // The three colours come out at different levels; scaling to the peak makes amplitude mean the
  // same for each.
  return normalize(clip, amplitude);
}

AudioClipPtr envelope(AudioClipPtr clip, const Adsr& e) {
  if (!clip) return clip;
  const float length = clip->length();
  const float attack = std::max(e.attack, 0.0f);
  const float decayTime = std::max(e.decay, 0.0f);
  // A release longer than the clip is cut to the clip's length, so releaseStart is never negative.
  const float release = std::clamp(e.release, 0.0f, length);
  const float releaseStart = length - release;
  auto level = [&](float t) {
    if (t < attack) return t / attack;
    if (t < attack + decayTime) return 1.0f - (1.0f - e.sustain) * (t - attack) / decayTime;
    return e.sustain;
  };
  // The release falls from whatever level the curve has reached, so a clip too short for its
  // attack does not jump. With length 0.3 s, attack 0.2 and release 0.2, the release starts at 0.1
  // s from level 0.5.
  const float atRelease = level(releaseStart);
  return applyGain(clip, [&](float t) {
    if (t < releaseStart || release <= 0.0f) return level(t);
    return atRelease * std::max(0.0f, (length - t) / release);
  });
}

AudioClipPtr decay(AudioClipPtr clip, float seconds, float attack) {
  if (!clip) return clip;
  // The per-sample factor that brings the level to 1/1000 after the given seconds. For 0.5 s it is
  // -30 dB at 0.25 s and -60 dB at 0.5 s.
  const float step = std::exp(-kLn1000 / (std::max(seconds, 1e-4f) * static_cast<float>(clip->sampleRate)));
  float level = 1.0f;
  return applyGain(clip, [&](float t) {
    const float rise = attack > 0.0f && t < attack ? t / attack : 1.0f;
    const float g = rise * level;
    // Falls during the attack as well, so a slow attack peaks below 1. This relies on applyGain
    // calling once per frame.
    level *= step;
    return g;
  });
}

AudioClipPtr fade(AudioClipPtr clip, float inSeconds, float outSeconds) {
  if (!clip) return clip;
  const float length = clip->length();
  return applyGain(clip, [&](float t) {
    float g = 1.0f;
    if (inSeconds > 0.0f && t < inSeconds) g *= t / inSeconds;
    // Multiplies the fade-in, so fades that overlap in a short clip combine smoothly. The max
    // absorbs rounding at the very end.
    if (outSeconds > 0.0f && t > length - outSeconds) g *= std::max(0.0f, (length - t) / outSeconds);
    return g;
  });
}

AudioClipPtr shape(AudioClipPtr clip, const std::function<float(float)>& gainAt) {
  return applyGain(std::move(clip), gainAt);
}

AudioClipPtr gain(AudioClipPtr clip, float factor) {
  if (clip)
    for (float& s : clip->samples) s *= factor;
  return clip;
}

AudioClipPtr tremolo(AudioClipPtr clip, float hz, float depth) {
  if (!clip) return clip;
  const float dt = hz / static_cast<float>(clip->sampleRate);
  float phase = 0.0f;
  const SineTable& table = sineTable();
  return applyGain(std::move(clip), [&](float) {
    // Swings between 1 - depth and 1, starting in the middle: depth 0.4 gives 0.6 to 1, from 0.8.
    // The gain never exceeds 1 for depths in 0..1.
    const float g = 1.0f - depth * 0.5f * (1.0f - table.at(phase));
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    return g;
  });
}

AudioClipPtr lowPass(AudioClipPtr clip, float cutoffHz, int poles) {
  return filtered(std::move(clip), {{cutoffHz, false}}, poles);
}

AudioClipPtr highPass(AudioClipPtr clip, float cutoffHz, int poles) {
  return filtered(std::move(clip), {{cutoffHz, true}}, poles);
}

AudioClipPtr bandPass(AudioClipPtr clip, float lowHz, float highHz, int poles) {
  // The high-pass removes what lies below lowHz first, then the low-pass what lies above highHz.
  return filtered(std::move(clip), {{lowHz, true}, {highHz, false}}, poles);
}

AudioClipPtr lowPassSweep(AudioClipPtr clip, float startHz, float endHz, int poles) {
  if (!clip) return clip;
  const int rate = clip->sampleRate;
  const float frames = static_cast<float>(std::max(clip->frames(), 1));
  const float a = std::max(startHz, 1.0f);
  const float octaves = std::log2(std::max(endHz, 1.0f) / a);
  PoleChain chain;
  // The 0 only reserves the stages; the retune at frame 0 sets the real coefficient before a
  // sample is filtered.
  chain.add(0.0f, false, poles);
  // The cutoff moves slowly: retune every 32 frames.
  runChain(*clip, chain, [&](std::size_t f, PoleChain& c) {
    if (f % 32 != 0) return;
    // The cutoff moves evenly in octaves: from 8000 to 500 Hz is -4 octaves, so halfway through it
    // is 2000 Hz.
    const float coefficient = onePoleCoefficient(a * std::exp2(octaves * static_cast<float>(f) / frames), rate);
    for (int i = 0; i < c.count; ++i) c.a[static_cast<std::size_t>(i)] = coefficient;
  });
  return clip;
}

AudioClipPtr resonator(AudioClipPtr clip, float hz, float bandwidthHz) {
  if (!clip) return clip;
  const float rate = static_cast<float>(clip->sampleRate);
  // The feedback per sample: a narrower band brings r closer to 1 and rings longer. The 1 Hz
  // minimum keeps r below 1, without which the ringing would not die away.
  const float r = std::exp(-3.14159265f * std::max(bandwidthHz, 1.0f) / rate);
  const float theta = kTwoPi * std::clamp(hz, 1.0f, 0.49f * rate) / rate;
  const float a1 = 2.0f * r * std::cos(theta);
  const float a2 = -r * r;
  // Cancels the filter's own gain at hz, so a tone there keeps its level whatever the bandwidth.
  const float b0 = (1.0f - r) * std::sqrt(1.0f - 2.0f * r * std::cos(2.0f * theta) + r * r);
  const std::size_t ch = channelsOf(*clip);
  const std::size_t frames = clip->samples.size() / ch;
  for (std::size_t k = 0; k < ch; ++k) {
    float y1 = 0.0f, y2 = 0.0f;
    for (std::size_t f = 0; f < frames; ++f) {
      float& s = clip->samples[f * ch + k];
      const float y = b0 * s + a1 * y1 + a2 * y2;
      y2 = y1;
      y1 = y;
      s = y;
    }
  }
  return clip;
}

AudioClipPtr softClip(AudioClipPtr clip, float drive) {
  if (!clip || !(drive > 0.0f)) return clip;
  // Scales so that a full-scale sample still comes out at full scale while quieter ones are
  // raised: with drive 2, 1 stays 1 and 0.25 becomes about 0.47.
  const float norm = 1.0f / softSaturate(drive);
  for (float& s : clip->samples) s = softSaturate(drive * s) * norm;
  return clip;
}

AudioClipPtr normalize(AudioClipPtr clip, float peak) {
  if (!clip) return clip;
  float loudest = 0.0f;
  for (float s : clip->samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale and stays silent; a clip with an infinite peak is left alone.
  // Quiet clips are raised as well as loud ones lowered.
  if (loudest > 0.0f && std::isfinite(loudest)) gain(clip, peak / loudest);
  return clip;
}

AudioClipPtr echo(AudioClipPtr clip, float delaySeconds, float feedback, float wet, float tailSeconds) {
  if (!clip) return clip;
  const std::size_t d = samplesIn(*clip, delaySeconds);
  // A delay that rounds to 0 frames returns before the tail is added, so the clip keeps its
  // length.
  if (d == 0) return clip;
  extend(*clip, tailSeconds);
  std::vector<float>& x = clip->samples;
  std::vector<float> line(x.size(), 0.0f);  // the repeats alone
  // Each repeat is the previous one times feedback. With a 0.25 s delay, feedback 0.5 and wet 0.4,
  // a click of 1 returns as 0.4, 0.2 and 0.1 at 0.25, 0.5 and 0.75 s. The separate line leaves x
  // dry while it is being read.
  for (std::size_t i = d; i < x.size(); ++i) line[i] = x[i - d] + feedback * line[i - d];
  for (std::size_t i = 0; i < x.size(); ++i) x[i] += wet * line[i];
  return clip;
}

AudioClipPtr reverb(AudioClipPtr clip, float roomSize, float wet, float tailSeconds) {
  if (!clip) return clip;
  extend(*clip, tailSeconds);
  const float room = std::clamp(roomSize, 0.0f, 1.0f);
  const float rate = static_cast<float>(clip->sampleRate);
  // A Schroeder room: four damped combs in parallel, then two allpasses.
  constexpr std::array<float, 4> kCombMs = {29.7f, 37.1f, 41.1f, 43.7f};
  constexpr std::array<float, 2> kAllpassMs = {5.0f, 1.7f};
  // Runs from 0.70 to 0.97 and must stay below 1, or the combs would grow instead of dying out.
  // The room also stretches the comb delays, from 0.6 to 1.4 times.
  const float feedback = 0.70f + 0.27f * room;
  constexpr float kDamp = 0.35f;
  const std::size_t ch = channelsOf(*clip);
  const std::size_t frames = clip->samples.size() / ch;
  for (std::size_t k = 0; k < ch; ++k) {
    const std::size_t spread = k * 23;  // decorrelates left and right
    std::array<std::vector<float>, 4> comb;
    std::array<std::size_t, 4> combPos{};
    std::array<float, 4> low{};
    for (std::size_t c = 0; c < 4; ++c)
      comb[c].assign(static_cast<std::size_t>(kCombMs[c] * (0.6f + 0.8f * room) * rate / 1000.0f) + spread, 0.0f);
    std::array<std::vector<float>, 2> allpass;
    std::array<std::size_t, 2> allpassPos{};
    for (std::size_t a = 0; a < 2; ++a)
      allpass[a].assign(static_cast<std::size_t>(kAllpassMs[a] * rate / 1000.0f) + spread / 2 + 1, 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
      float& sample = clip->samples[f * ch + k];
      const float dry = sample;
      float sum = 0.0f;
      for (std::size_t c = 0; c < 4; ++c) {
        // The line is circular: the slot holds what was written one full length ago and is read
        // before being overwritten.
        float& slot = comb[c][combPos[c]];
        const float out = slot;
        // A low-pass inside the loop, so each round trip loses more treble, as reflections in a
        // room do.
        low[c] = out + kDamp * (low[c] - out);
        slot = dry + feedback * low[c];
        sum += out;
        if (++combPos[c] == comb[c].size()) combPos[c] = 0;
      }
      float r = sum * 0.25f;
      for (std::size_t a = 0; a < 2; ++a) {
        float& slot = allpass[a][allpassPos[a]];
        const float delayed = slot;
        slot = r + 0.5f * delayed;
        r = delayed - 0.5f * r;
        if (++allpassPos[a] == allpass[a].size()) allpassPos[a] = 0;
      }
      // Even at wet 1, half of the dry sound stays in.
      sample = dry * (1.0f - 0.5f * wet) + r * wet;
    }
  }
  return clip;
}

AudioClipPtr loopSeamless(AudioClipPtr clip, float crossfadeSeconds) {
  if (!clip) return clip;
  const std::size_t ch = channelsOf(*clip);
  const std::size_t frames = clip->samples.size() / ch;
  // At most half the clip, so the head and the tail that are blended cannot overlap.
  const std::size_t fadeFrames = std::min(static_cast<std::size_t>(framesFor(crossfadeSeconds, clip->sampleRate)), frames / 2);
  if (fadeFrames == 0) return clip;
  std::vector<float>& x = clip->samples;
  const std::size_t tail = (frames - fadeFrames) * ch;
  for (std::size_t f = 0; f < fadeFrames; ++f) {
    const float u = (static_cast<float>(f) + 0.5f) / static_cast<float>(fadeFrames);
    const float in = std::sin(1.57079633f * u);   // equal power: no dip in the middle
    const float out = std::cos(1.57079633f * u);
    // The head fades in over the fading tail, which is then cut off. The last kept frame is thus
    // followed, on wrapping, by almost exactly the frame that used to come next. A 10 s clip with
    // a 1 s crossfade becomes 9 s.
    for (std::size_t k = 0; k < ch; ++k) x[f * ch + k] = x[f * ch + k] * in + x[tail + f * ch + k] * out;
  }
  x.resize(tail);
  return clip;
}

AudioClipPtr foldLoop(AudioClipPtr clip, float loopSeconds) {
  if (!clip) return clip;
  const std::size_t loop = samplesIn(*clip, loopSeconds);
  if (loop == 0) return clip;
  std::vector<float>& x = clip->samples;
  if (x.size() < loop) x.resize(loop, 0.0f);
  // Whatever rings past the loop point is added back at its start, as if the loop had already been
  // playing. Folding 5 s into 2 s puts seconds 2 to 4 onto 0 to 2 and the last second onto 0 to 1.
  for (std::size_t i = loop; i < x.size(); ++i) x[(i - loop) % loop] += x[i];
  x.resize(loop);
  return clip;
}

AudioClipPtr mixInto(AudioClipPtr dst, const AudioClip& src, float g, float atSeconds) {
  if (!dst || !sameFormat(*dst, src, "mix")) return dst;
  const std::size_t offset = samplesIn(*dst, atSeconds);
  // The destination grows to hold the source, with silence filling any gap. The sum is not
  // limited, so it may pass full scale.
  if (dst->samples.size() < offset + src.samples.size()) dst->samples.resize(offset + src.samples.size(), 0.0f);
  for (std::size_t i = 0; i < src.samples.size(); ++i) dst->samples[offset + i] += g * src.samples[i];
  return dst;
}

AudioClipPtr mixPanned(AudioClipPtr dst, const AudioClip& src, float pan, float g, float atSeconds) {
  if (!dst) return dst;
  if (dst->channels != 2 || src.channels != 1 || dst->sampleRate != src.sampleRate) {
    log::warn("synth: cannot pan ", describe(src), " into ", describe(*dst));
    return dst;
  }
  // Pan -1..1 becomes an angle from 0 to a quarter turn. The centre gives both sides 0.707 rather
  // than 0.5, so the power stays constant as a sound moves.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;
  const float left = g * std::cos(angle), right = g * std::sin(angle);
  const std::size_t offset = samplesIn(*dst, atSeconds);
  if (dst->samples.size() < offset + 2 * src.samples.size()) dst->samples.resize(offset + 2 * src.samples.size(), 0.0f);
  float* out = dst->samples.data() + offset;
  for (std::size_t i = 0; i < src.samples.size(); ++i) {
    out[2 * i] += src.samples[i] * left;
    out[2 * i + 1] += src.samples[i] * right;
  }
  return dst;
}

AudioClipPtr mix(const std::vector<AudioClipPtr>& clips) {
  // The clips start together, and the result is as long as the longest one mixed.
  return combine(clips, [](const AudioClipPtr& out, const AudioClip& c) { mixInto(out, c); });
}

AudioClipPtr concat(const std::vector<AudioClipPtr>& clips) {
  return combine(clips, [](const AudioClipPtr& out, const AudioClip& c) {
    if (sameFormat(*out, c, "join")) out->samples.insert(out->samples.end(), c.samples.begin(), c.samples.end());
  });
}

AudioClipPtr toStereo(const AudioClip& mono, float pan) {
  // A stereo clip is only copied; pan has no effect on it.
  if (mono.channels == 2) return std::make_shared<AudioClip>(mono);
  auto clip = makeClip(mono.frames(), mono.sampleRate, 2);
  clip->name = mono.name;
  return mixPanned(clip, mono, pan);
}

AudioClipPtr resample(AudioClipPtr clip, int rate) {
  if (!clip || rate <= 0 || rate == clip->sampleRate || clip->samples.empty()) return clip;
  // Frequencies above half the new rate would fold back as false tones, so they are weakened
  // first. The filter works in place, hence the unused return value.
  if (rate < clip->sampleRate) lowPass(clip, 0.45f * static_cast<float>(rate), 4);
  const int channels = clip->channels;
  const int from = clip->frames();
  const double step = static_cast<double>(clip->sampleRate) / rate;
  const int to = std::max(1, static_cast<int>(static_cast<double>(from) / step));
  std::vector<float> out(static_cast<std::size_t>(to) * static_cast<std::size_t>(channels));
  for (int f = 0; f < to; ++f) {
    // Each output frame is interpolated between the two input frames around it. From 48000 to
    // 32000 Hz the step is 1.5, so output frame 1 lies halfway between inputs 1 and 2.
    const double at = f * step;
    const int i0 = std::min(static_cast<int>(at), from - 1);
    const int i1 = std::min(i0 + 1, from - 1);
    const float k = static_cast<float>(at - i0);
    for (int c = 0; c < channels; ++c) {
      const float a = clip->samples[static_cast<std::size_t>(i0 * channels + c)];
      const float b = clip->samples[static_cast<std::size_t>(i1 * channels + c)];
      out[static_cast<std::size_t>(f * channels + c)] = a + (b - a) * k;
    }
  }
  clip->samples = std::move(out);
  // Changes together with the samples, so pitch and duration stay as they were.
  clip->sampleRate = rate;
  return clip;
}

AudioClipPtr copy(const AudioClipPtr& clip) { return clip ? std::make_shared<AudioClip>(*clip) : nullptr; }

AudioClipPtr named(AudioClipPtr clip, std::string name) {
  if (clip) clip->name = std::move(name);
  return clip;
}

}  // namespace engine::synth
