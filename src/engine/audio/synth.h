// Sound synthesis for the game's own clips: oscillators, noise, envelopes,
// filters, effects and mixing. Generators return a new clip (mono unless
// said); processors change the clip they are given in place and return it,
// so calls chain: normalize(lowPass(noise(Noise::Brown, 2), 600)).
// A null clip passes through every processor unchanged.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 48000;

enum class Wave { Sine, Square, Saw, Triangle };
enum class Noise { White, Pink, Brown };

// Generators.
AudioClipPtr silence(float seconds, int rate = kSampleRate);
AudioClipPtr tone(Wave wave, float hz, float seconds, float amplitude = 1.0f, int rate = kSampleRate);
// A glide from startHz to endHz with equal time per octave.
AudioClipPtr sweep(Wave wave, float startHz, float endHz, float seconds, float amplitude = 1.0f,
                   int rate = kSampleRate);
// Any frequency curve: hz(t) for t in seconds from the start.
AudioClipPtr oscillator(Wave wave, const std::function<float(float)>& hz, float seconds, float amplitude = 1.0f,
                        int rate = kSampleRate);
AudioClipPtr noise(Noise colour, float seconds, float amplitude = 1.0f, std::uint32_t seed = 1,
                   int rate = kSampleRate);

// Envelopes. The release of an ADSR ends with the clip.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;  // level, 0..1
  float release = 0.2f;
};
AudioClipPtr envelope(AudioClipPtr clip, const Adsr& adsr);
// Falls by 60 dB over seconds (a struck or plucked sound), after an optional attack.
AudioClipPtr decay(AudioClipPtr clip, float seconds, float attack = 0.002f);
AudioClipPtr fade(AudioClipPtr clip, float inSeconds, float outSeconds);
// Any gain curve: g(t) for t in seconds.
AudioClipPtr shape(AudioClipPtr clip, const std::function<float(float)>& gainAt);
AudioClipPtr gain(AudioClipPtr clip, float factor);
// Tremolo: gain swings between 1 - depth and 1 at hz.
AudioClipPtr tremolo(AudioClipPtr clip, float hz, float depth);

// One-pole filters (6 dB per octave per pole); poles stack for a steeper slope.
AudioClipPtr lowPass(AudioClipPtr clip, float cutoffHz, int poles = 1);
AudioClipPtr highPass(AudioClipPtr clip, float cutoffHz, int poles = 1);
AudioClipPtr bandPass(AudioClipPtr clip, float lowHz, float highHz, int poles = 1);
// A low-pass whose cutoff glides from startHz to endHz over the clip.
AudioClipPtr lowPassSweep(AudioClipPtr clip, float startHz, float endHz, int poles = 1);
// Two-pole resonance at hz (a formant or a ringing body), unity gain at the peak.
AudioClipPtr resonator(AudioClipPtr clip, float hz, float bandwidthHz);

// Effects.
AudioClipPtr softClip(AudioClipPtr clip, float drive);
// Scales the clip so that its loudest sample is peak.
AudioClipPtr normalize(AudioClipPtr clip, float peak = 0.9f);
// Converts the clip to another sample rate (low-passed first when the rate
// falls, so nothing above the new band folds back into it).
AudioClipPtr resample(AudioClipPtr clip, int rate);
// Repeats of the sound every delay seconds, each feedback times the last; the
// clip grows by tailSeconds so the repeats can ring out.
AudioClipPtr echo(AudioClipPtr clip, float delaySeconds, float feedback, float wet, float tailSeconds = 0.0f);
// A small room (roomSize 0..1) mixed in at wet; the clip grows by tailSeconds.
AudioClipPtr reverb(AudioClipPtr clip, float roomSize, float wet, float tailSeconds = 0.0f);
// Makes the clip loop without a seam: its last seconds are blended into its
// start and cut off, so the end runs into the beginning.
AudioClipPtr loopSeamless(AudioClipPtr clip, float crossfadeSeconds);
// For music and other loops built from notes: everything after loopSeconds
// (the ringing tails of the last notes) is added onto the start, and the clip
// is cut to loopSeconds.
AudioClipPtr foldLoop(AudioClipPtr clip, float loopSeconds);

// Combining.
// Adds src into dst at atSeconds (dst grows when needed); both must share rate and channels.
AudioClipPtr mixInto(AudioClipPtr dst, const AudioClip& src, float gain = 1.0f, float atSeconds = 0.0f);
// Adds a mono src into a stereo dst at pan -1 (left) .. 1 (right), equal power.
AudioClipPtr mixPanned(AudioClipPtr dst, const AudioClip& src, float pan, float gain = 1.0f, float atSeconds = 0.0f);
AudioClipPtr mix(const std::vector<AudioClipPtr>& clips);
AudioClipPtr concat(const std::vector<AudioClipPtr>& clips);
// Mono to stereo, pan -1 (left) .. 1 (right), equal power.
AudioClipPtr toStereo(const AudioClip& mono, float pan = 0.0f);
AudioClipPtr named(AudioClipPtr clip, std::string name);
AudioClipPtr copy(const AudioClipPtr& clip);

}  // namespace engine::synth
