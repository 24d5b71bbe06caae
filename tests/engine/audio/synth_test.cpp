// The synthesis helpers: pitch, level and spectrum of what they make.
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/audio_measure.h"

namespace {

using namespace engine::synth;
using engine::AudioClip;
using engine::AudioClipPtr;
using testing_support::rms;
using testing_support::zeroCrossingFrequency;

// Largest distance from zero in either direction; an empty clip gives 0.
float peak(const AudioClip& c) {
  float p = 0.0f;
  for (float s : c.samples) p = std::max(p, std::fabs(s));
  return p;
}

// Samples [from, to) seconds of a mono clip.
std::vector<float> window(const AudioClip& c, float from, float to) {
  // Times become sample indices. The end is clamped to the clip but the start is not, so from must
  // lie inside the clip.
  const auto a = static_cast<std::size_t>(from * static_cast<float>(c.sampleRate));
  const auto b = std::min(c.samples.size(), static_cast<std::size_t>(to * static_cast<float>(c.sampleRate)));
  return {c.samples.begin() + static_cast<std::ptrdiff_t>(a), c.samples.begin() + static_cast<std::ptrdiff_t>(b)};
}

// How much of a steady tone at hz a filter lets through (RMS out / in), past its settling.
float passes(AudioClipPtr (*filter)(AudioClipPtr), float hz) {
  auto in = tone(Wave::Sine, hz, 0.5f);
  const float before = rms(window(*in, 0.1f, 0.5f));
  // Processors may change the clip they are given, so the filter gets a copy and the input stays
  // as it was measured.
  auto out = filter(copy(in));
  return rms(window(*out, 0.1f, 0.5f)) / before;
}

TEST(Synth, OscillatorsHaveTheirPitchPeakAndLength) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    for (float hz : {110.0f, 1000.0f}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(wave)) + " at " + std::to_string(hz));
      auto clip = tone(wave, hz, 0.5f, 0.8f);
      EXPECT_EQ(clip->frames(), kSampleRate / 2);
      EXPECT_NEAR(zeroCrossingFrequency(clip->samples, kSampleRate), hz, hz * 0.01f);
      EXPECT_NEAR(peak(*clip), 0.8f, 0.8f * 0.12f);  // band-limited edges ring a little
    }
  }
}

TEST(Synth, SweepGlidesFromItsStartToItsEndPitch) {
  auto clip = sweep(Wave::Sine, 200.0f, 800.0f, 1.0f);
  // Pitch rises by equal ratios: 200 to 800 Hz is two octaves in 1 s, so at time t it is 200 *
  // 2^(2t). A window's average is taken at its middle, here 0.025 s, which gives 200 * 2^0.05,
  // about 207 Hz.
  EXPECT_NEAR(zeroCrossingFrequency(window(*clip, 0.0f, 0.05f), kSampleRate), 200.0f * std::exp2(0.05f), 15.0f);
  EXPECT_NEAR(zeroCrossingFrequency(window(*clip, 0.45f, 0.55f), kSampleRate), 400.0f, 15.0f);  // halfway is one octave
  EXPECT_NEAR(zeroCrossingFrequency(window(*clip, 0.95f, 1.0f), kSampleRate), 800.0f / std::exp2(0.05f), 40.0f);
}

TEST(Synth, NoiseColoursTiltTheSpectrumAndSeedsRepeat) {
  // Share of a noise's level that lies above 2 kHz. The filter works on a copy because the
  // unfiltered noise is still needed as the divisor.
  auto highShare = [](Noise colour) {
    auto n = noise(colour, 1.0f, 1.0f, 7);
    return rms(highPass(copy(n), 2000.0f, 2)->samples) / rms(n->samples);
  };
  const float white = highShare(Noise::White), pink = highShare(Noise::Pink), brown = highShare(Noise::Brown);
  EXPECT_GT(white, pink * 1.5f);
  EXPECT_GT(pink, brown * 1.5f);
  EXPECT_NEAR(peak(*noise(Noise::Pink, 0.5f, 0.6f, 3)), 0.6f, 1e-5f);
  // The same seed has to give the same samples bit for bit, and another seed different ones.
  EXPECT_EQ(noise(Noise::White, 0.1f, 1.0f, 5)->samples, noise(Noise::White, 0.1f, 1.0f, 5)->samples);
  EXPECT_NE(noise(Noise::White, 0.1f, 1.0f, 5)->samples, noise(Noise::White, 0.1f, 1.0f, 6)->samples);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  struct Case {
    const char* what;
    // A plain function pointer accepts just lambdas without captures, so each row writes its
    // cutoffs into its own lambda.
    AudioClipPtr (*filter)(AudioClipPtr);
    float hz;
    float minGain, maxGain;
  };
  // Gains are output RMS over input RMS. The bound for two poles is the square of the one-pole
  // bound: 0.2 * 0.2 = 0.04.
  const Case cases[] = {
      {"low-pass keeps lows", [](AudioClipPtr c) { return lowPass(c, 1000.0f); }, 100.0f, 0.95f, 1.01f},
      {"low-pass cuts highs", [](AudioClipPtr c) { return lowPass(c, 1000.0f); }, 8000.0f, 0.0f, 0.2f},
      {"two poles cut harder", [](AudioClipPtr c) { return lowPass(c, 1000.0f, 2); }, 8000.0f, 0.0f, 0.04f},
      {"high-pass keeps highs", [](AudioClipPtr c) { return highPass(c, 1000.0f); }, 10000.0f, 0.9f, 1.05f},
      {"high-pass cuts lows", [](AudioClipPtr c) { return highPass(c, 1000.0f); }, 100.0f, 0.0f, 0.15f},
      {"band-pass keeps its middle", [](AudioClipPtr c) { return bandPass(c, 500.0f, 2000.0f); }, 1000.0f, 0.5f, 1.0f},
      {"band-pass cuts below", [](AudioClipPtr c) { return bandPass(c, 500.0f, 2000.0f); }, 50.0f, 0.0f, 0.15f},
      {"band-pass cuts above", [](AudioClipPtr c) { return bandPass(c, 500.0f, 2000.0f); }, 15000.0f, 0.0f, 0.2f},
      {"resonator rings at its pitch", [](AudioClipPtr c) { return resonator(c, 1000.0f, 100.0f); }, 1000.0f, 0.8f, 1.2f},
      {"resonator ignores others", [](AudioClipPtr c) { return resonator(c, 1000.0f, 100.0f); }, 3000.0f, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    const float g = passes(c.filter, c.hz);
    EXPECT_GE(g, c.minGain) << c.what;
    EXPECT_LE(g, c.maxGain) << c.what;
  }
  // The sweep starts open and ends closed.
  auto swept = lowPassSweep(tone(Wave::Sine, 3000.0f, 1.0f), 20000.0f, 100.0f);
  // A full-scale sine has an RMS of 0.707, so 0.6 means the 3000 Hz tone is nearly untouched at
  // first; by the last tenth the cutoff has dropped far below it.
  EXPECT_GT(rms(window(*swept, 0.05f, 0.15f)), 0.6f);
  EXPECT_LT(rms(window(*swept, 0.9f, 1.0f)), 0.05f);
}

TEST(Synth, EnvelopesShapeTheLevelOverTime) {
  // Reads the single sample at time t, which must be earlier than the clip's end. On a constant
  // input of 1 that sample is the envelope's own value.
  auto level = [](const AudioClipPtr& c, float t) { return c->samples[static_cast<std::size_t>(t * static_cast<float>(c->sampleRate))]; };
  auto ones = [] { return gain(tone(Wave::Square, 0.0f, 1.0f), 1.0f); };  // a constant 1 before the edge
  // The attack reaches 1 at 0.1 s and the decay settles at 0.5 by 0.3 s. The release fills the
  // last 0.3 s of the clip, from 0.7 to 1.0, so at 0.85 s it is halfway down from 0.5, at 0.25.
  auto adsr = envelope(ones(), {0.1f, 0.2f, 0.5f, 0.3f});
  EXPECT_NEAR(level(adsr, 0.05f), 0.5f, 0.01f);
  EXPECT_NEAR(level(adsr, 0.1f), 1.0f, 0.01f);
  EXPECT_NEAR(level(adsr, 0.5f), 0.5f, 0.01f);
  EXPECT_NEAR(level(adsr, 0.85f), 0.25f, 0.01f);
  EXPECT_NEAR(adsr->samples.back(), 0.0f, 0.01f);

  auto struck = decay(ones(), 0.5f, 0.0f);
  // -60 dB is 10^(-60/20) = 0.001 of the starting level.
  EXPECT_NEAR(level(struck, 0.5f), 0.001f, 0.0002f);  // -60 dB at its time
  auto faded = fade(ones(), 0.2f, 0.2f);
  // Both fades are linear and 0.2 s long, so 0.1 s from either end the level is one half.
  EXPECT_NEAR(level(faded, 0.1f), 0.5f, 0.01f);
  EXPECT_NEAR(level(faded, 0.5f), 1.0f, 1e-6f);
  EXPECT_NEAR(level(faded, 0.9f), 0.5f, 0.01f);
}

TEST(Synth, EchoRepeatsAndReverbRingsOn) {
  auto impulse = silence(0.1f);
  // A single sample of 1 makes each repeat show up as one sample whose value is that repeat's
  // gain.
  impulse->samples[0] = 1.0f;
  auto echoed = echo(copy(impulse), 0.1f, 0.5f, 0.8f, 0.25f);
  // 0.1 s of input plus a 0.25 s tail is 0.35 s. Asserted rather than expected because the indices
  // below, up to 0.3 s, need that length.
  ASSERT_EQ(echoed->frames(), kSampleRate * 35 / 100);
  // The first repeat has the mix level 0.8, and each later one is multiplied by the feedback of
  // 0.5: 0.8, 0.4, 0.2.
  EXPECT_FLOAT_EQ(echoed->samples[kSampleRate / 10], 0.8f);
  EXPECT_FLOAT_EQ(echoed->samples[kSampleRate / 5], 0.4f);
  EXPECT_FLOAT_EQ(echoed->samples[kSampleRate * 3 / 10], 0.2f);

  auto room = reverb(copy(impulse), 0.7f, 0.5f, 1.0f);
  EXPECT_EQ(room->frames(), kSampleRate * 11 / 10);
  // The input ended at 0.1 s, so whatever sounds in this window is the reverb's own tail.
  EXPECT_GT(rms(window(*room, 0.2f, 0.6f)), 1e-3f);
  EXPECT_LT(peak(*room), 1.0f);
}

TEST(Synth, LoopsJoinWithoutASeam) {
  // A jump at the seam no bigger than the clip's own steps from sample to sample.
  auto seamJump = [](const AudioClip& c) { return std::fabs(c.samples.front() - c.samples.back()); };
  auto biggestStep = [](const AudioClip& c) {
    float m = 0.0f;
    for (std::size_t i = 1; i < c.samples.size(); ++i) m = std::max(m, std::fabs(c.samples[i] - c.samples[i - 1]));
    return m;
  };
  auto rumble = noise(Noise::Brown, 1.3f, 0.2f, 9);
  for (std::size_t i = 0; i < rumble->samples.size(); ++i)  // drifting up, so that a plain cut clicks
    rumble->samples[i] += static_cast<float>(i) / static_cast<float>(rumble->samples.size());
  // Confirms that the untreated clip really has a bad seam; without this the check after
  // loopSeamless() could pass for nothing.
  EXPECT_GT(seamJump(*rumble), 10.0f * biggestStep(*rumble));
  loopSeamless(rumble, 0.3f);
  // The 0.3 s overlap is taken out of the length: 1.3 s becomes 1.0 s.
  EXPECT_EQ(rumble->frames(), kSampleRate);
  EXPECT_LE(seamJump(*rumble), biggestStep(*rumble));

  auto ringing = decay(tone(Wave::Sine, 440.0f, 1.5f), 1.5f);  // a note struck at the loop's start...
  // The 0.5 s beyond the loop length are folded back onto its start, so the note's ring carries on
  // across the seam.
  foldLoop(ringing, 1.0f);
  EXPECT_EQ(ringing->frames(), kSampleRate);
  EXPECT_LE(seamJump(*ringing), biggestStep(*ringing));  // ...whose tail wraps round
}

TEST(Synth, MixingAndJoiningKeepFormatsApart) {
  auto a = tone(Wave::Sine, 440.0f, 0.5f, 0.5f);
  auto b = tone(Wave::Sine, 440.0f, 0.5f, 0.25f);
  auto sum = mixInto(copy(a), *b, 1.0f, 0.25f);
  // The second tone starts at 0.25 s and lasts 0.5 s, so the clip grows to 0.75 s to hold it.
  EXPECT_EQ(sum->frames(), kSampleRate * 3 / 4);
  // The null entry is skipped and adds no time.
  EXPECT_EQ(concat({a, nullptr, b})->frames(), kSampleRate);
  // Both tones start in phase at the same pitch, so their peaks add: 0.5 + 0.25.
  EXPECT_NEAR(peak(*mix({a, b})), 0.75f, 0.01f);

  std::vector<std::string> lines;
  engine::log::setSink([&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  // The differing sample rate makes this clip unfit to combine with a: mixInto() must leave its
  // target unchanged and concat() must drop the clip, each with one log line.
  auto other = tone(Wave::Sine, 440.0f, 0.5f, 1.0f, 22050);
  EXPECT_EQ(mixInto(copy(a), *other)->samples, a->samples);
  EXPECT_EQ(concat({a, other})->frames(), a->frames());
  // Removed here because the sink refers to the local vector.
  engine::log::setSink({});
  EXPECT_EQ(lines.size(), 2u);

  auto stereo = toStereo(*a, 1.0f);
  ASSERT_EQ(stereo->channels, 2);
  EXPECT_LT(rms(stereo->samples, 2, 0), 1e-6f);
  // Panned fully to one side, the tone keeps its mono level there instead of losing some.
  EXPECT_NEAR(rms(stereo->samples, 2, 1), rms(a->samples), 1e-4f);
  auto centre = toStereo(*a, 0.0f);
  EXPECT_NEAR(rms(centre->samples, 2, 0), rms(centre->samples, 2, 1), 1e-6f);
}

TEST(Synth, ProcessorsPassANullClipThrough) {
  const AudioClipPtr none;
  // Returning null for null lets calls be nested without a check at each stage.
  EXPECT_EQ(envelope(none, {}), nullptr);
  EXPECT_EQ(decay(none, 1.0f), nullptr);
  EXPECT_EQ(lowPass(none, 100.0f), nullptr);
  EXPECT_EQ(bandPass(none, 100.0f, 200.0f), nullptr);
  EXPECT_EQ(reverb(none, 0.5f, 0.5f, 1.0f), nullptr);
  EXPECT_EQ(loopSeamless(none, 0.1f), nullptr);
  EXPECT_EQ(normalize(none), nullptr);
  EXPECT_EQ(mix({none}), nullptr);
  // A negative length gives an empty clip rather than a null one.
  EXPECT_EQ(silence(-1.0f)->frames(), 0);
}

}  // namespace
