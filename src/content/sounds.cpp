/*
 * Synthesises the game's sound effects, menu music and radio callouts in code and hands them out
 * by id. Builder functions layer noise, tones and sweeps, shape them with filters and decays, and
 * finish by setting the peak level. A table indexed by sound id pairs each builder with a name;
 * buildSound runs an entry afresh, while sound keeps the result in a cache behind a mutex. Noise
 * seeds are fixed, so a rebuild starts from the same random material.
 */
#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/audio/synth.h"
#include "engine/core/random.h"

namespace content {

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using namespace engine::synth;

// A rate carries frequencies only up to its half, so 32000 reaches 16 kHz and 12000 reaches 6 kHz.
// Each sound renders all its layers at one rate, so pass the same rate to every helper when adding
// a layer.
constexpr int kRate = kSampleRate;  // short, sharp sounds
constexpr int kBodyRate = 32000;    // long, mostly low sounds: roars, motors, blasts
constexpr int kMusicRate = 24000;  // soft synth music: next to nothing above 12 kHz
constexpr int kRadioRate = 12000;  // the radio band ends near 3 kHz

// Equal temperament around A4, note 69 at 440 Hz, with twelve steps to the octave: note 57 is one
// octave down, giving 220 Hz.
float noteHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

// Short noise ticks scattered over a clip, thinning out by the curve density(t) in 0..1.
AudioClipPtr crackle(float seconds, float perSecond, std::uint64_t seed, float (*density)(float), int rate = kRate) {
  engine::Random random(seed);
  auto out = silence(seconds, rate);
  const int count = static_cast<int>(seconds * perSecond);
  // The count is of candidates, not ticks heard. With 0.6 s at 70 per second there are 42 tries,
  // and a density of 1 - u lets about half of them through.
  for (int i = 0; i < count; ++i) {
    const float at = random.range(0.0f, seconds);
    // The curve gets the position as a fraction of the clip, so it need not know the length. At
    // density 0.25 about one candidate in four survives.
    if (random.value() > density(at / seconds)) continue;
    // Each tick draws its own noise seed from the generator, so no two are meant to sound alike.
    auto tick = decay(highPass(noise(Noise::White, 0.012f, 1.0f, random.next(), rate), 900.0f), 0.006f, 0.0003f);
    mixInto(out, *tick, random.range(0.2f, 1.0f), at);
  }
  out->samples.resize(static_cast<std::size_t>(out->frames()));  // ticks near the end may have run over
  return out;
}

// A low drop in pitch: the thump under shots, impacts and explosions.
AudioClipPtr thump(float startHz, float endHz, float seconds, int rate = kRate) {
  // The decay time follows the length: a 0.5 s thump gets 0.4 s, so short and long thumps keep the
  // same contour.
  return decay(sweep(Wave::Sine, startHz, endHz, seconds, 1.0f, rate), seconds * 0.8f, 0.001f);
}

AudioClipPtr jetEngine() {
  constexpr float kLoop = 2.0f;  // every tone below has a whole number of cycles in it
  constexpr float kSeam = 0.3f;
  // The noise is rendered longer than the loop by the seam, which loopSeamless uses up to join end
  // and start.
  auto roar = lowPass(noise(Noise::Brown, kLoop + kSeam, 1.0f, 11, kBodyRate), 900.0f);
  mixInto(roar, *bandPass(noise(Noise::Pink, kLoop + kSeam, 1.0f, 12, kBodyRate), 250.0f, 2500.0f), 0.35f);
  mixInto(roar, *bandPass(noise(Noise::White, kLoop + kSeam, 1.0f, 13, kBodyRate), 3000.0f, 9000.0f), 0.06f);
  loopSeamless(roar, kSeam);
  // Applied after the seam is closed, since only then is the clip 2 s long: 6 Hz makes 12 full
  // swings in it, so the volume also meets itself at the loop point.
  tremolo(roar, 6.0f, 0.12f);

  auto whine = tone(Wave::Sine, 2210.0f, kLoop, 1.0f, kBodyRate);
  mixInto(whine, *tone(Wave::Sine, 3315.0f, kLoop, 1.0f, kBodyRate), 0.3f);
  mixInto(whine, *tone(Wave::Sine, 1105.0f, kLoop, 1.0f, kBodyRate), 0.3f);
  tremolo(whine, 4.0f, 0.25f);
  auto hum = lowPass(tone(Wave::Saw, 147.0f, kLoop, 1.0f, kBodyRate), 400.0f, 2);

  // The roar is brought to full level first, so the gains of the whine and hum below are true
  // proportions of it, whatever the filters left.
  auto engine = normalize(roar, 1.0f);
  mixInto(engine, *whine, 0.11f);
  mixInto(engine, *hum, 0.25f);
  return normalize(engine, 0.8f);
}

AudioClipPtr afterburner() {
  constexpr float kLoop = 1.6f;
  constexpr float kSeam = 0.25f;
  auto burn = normalize(lowPass(noise(Noise::Brown, kLoop + kSeam, 1.0f, 21, kBodyRate), 500.0f), 1.0f);
  mixInto(burn, *bandPass(noise(Noise::White, kLoop + kSeam, 1.0f, 22, kBodyRate), 150.0f, 3000.0f), 0.45f);
  mixInto(burn, *crackle(kLoop + kSeam, 60.0f, 23, [](float) { return 1.0f; }, kBodyRate), 0.35f);
  // Drive comes while the extra seam is still there, and the 10 Hz tremolo after it is gone, with
  // 16 whole swings in the 1.6 s loop.
  softClip(burn, 2.0f);
  loopSeamless(burn, kSeam);
  tremolo(burn, 10.0f, 0.15f);
  return normalize(burn, 0.85f);
}

// One round from three layers: a sharp crack, a falling thump and a midrange blast. The body
// factor scales only the thump's starting pitch, so 1.1 starts it at 242 Hz instead of 220. The
// two noise layers take seed and seed + 1 to stay unrelated.
AudioClipPtr gunShotWith(std::uint32_t seed, float body) {
  auto shot = decay(highPass(noise(Noise::White, 0.12f, 1.0f, seed), 800.0f), 0.05f, 0.0005f);
  gain(shot, 0.6f);
  mixInto(shot, *thump(220.0f * body, 55.0f, 0.18f), 0.9f);
  mixInto(shot, *decay(bandPass(noise(Noise::Pink, 0.2f, 1.0f, seed + 1), 150.0f, 1800.0f), 0.09f, 0.001f), 0.7f);
  return normalize(softClip(shot, 2.5f), 0.9f);
}

// Shares its name with the header's cached accessor. Inside this unnamed namespace the plain name
// finds this builder first, which is what the recipe table needs.
AudioClipPtr gunShot() { return gunShotWith(31, 1.0f); }

AudioClipPtr gunBurst() {
  constexpr int kRounds = 7;
  constexpr float kInterval = 0.07f;
  engine::Random random(32);
  // The seventh round starts at about 0.42 s and lasts 0.2 s, so the 0.74 s clip holds it with a
  // little room left.
  auto burst = silence(kRounds * kInterval + 0.25f);
  // Rounds come 70 ms apart, about 14 a second. Small changes in pitch, level and timing keep the
  // burst from sounding like one sample repeated.
  for (int i = 0; i < kRounds; ++i)
    mixInto(burst, *gunShotWith(random.next(), random.range(0.9f, 1.1f)), random.range(0.8f, 1.0f),
            i * kInterval + random.range(0.0f, 0.006f));
  return normalize(reverb(burst, 0.3f, 0.2f, 0.3f), 0.9f);
}

AudioClipPtr missileLaunch() {
  constexpr float kLength = 2.2f;
  auto launch = decay(lowPass(noise(Noise::Brown, 0.5f, 1.0f, 41, kBodyRate), 300.0f), 0.35f, 0.002f);
  mixInto(launch, *thump(140.0f, 40.0f, 0.4f, kBodyRate), 0.8f);
  auto whoosh = lowPassSweep(noise(Noise::White, kLength, 1.0f, 42, kBodyRate), 7000.0f, 500.0f, 2);
  // A linear rise until t = 0.05, then an exponential fall, down to about 0.30 at t = 1. The
  // motor's curve below falls faster, to about 0.20, so the whoosh outlasts it.
  shape(whoosh, [](float t) { return std::min(1.0f, t / 0.05f) * std::exp(-1.2f * t); });
  mixInto(launch, *normalize(whoosh, 1.0f), 0.9f);
  auto motor = lowPass(sweep(Wave::Saw, 900.0f, 300.0f, kLength, 1.0f, kBodyRate), 1500.0f);  // the motor's tone falls as it leaves
  shape(motor, [](float t) { return std::min(1.0f, t / 0.1f) * std::exp(-1.6f * t); });
  mixInto(launch, *motor, 0.25f);
  softClip(launch, 1.5f);
  // The fade takes the last 0.3 s to silence, because the exponential curves never quite reach
  // zero by themselves.
  return normalize(fade(launch, 0.0f, 0.3f), 0.9f);
}

AudioClipPtr explosion() {
  constexpr float kLength = 2.8f;
  auto blast = decay(noise(Noise::White, 0.08f, 1.0f, 51, kBodyRate), 0.05f, 0.0002f);
  gain(blast, 0.5f);
  auto body = lowPassSweep(noise(Noise::Brown, kLength, 1.0f, 52, kBodyRate), 4000.0f, 120.0f, 2);
  mixInto(body, *lowPassSweep(noise(Noise::Pink, kLength, 0.5f, 53, kBodyRate), 5000.0f, 200.0f, 1), 1.0f);
  decay(body, 2.4f, 0.004f);
  // Filtering and decay leave the body at an unpredictable level, so it is normalised before it
  // meets the blast at equal gain.
  mixInto(blast, *normalize(body, 1.0f), 1.0f);
  mixInto(blast, *decay(sweep(Wave::Sine, 95.0f, 28.0f, 1.2f, 1.0f, kBodyRate), 0.9f, 0.003f), 1.0f);
  mixInto(blast, *crackle(1.8f, 90.0f, 54, [](float u) { return 1.0f - u; }, kBodyRate), 0.25f, 0.15f);
  // The clipping glues the layers together and comes before the reverb, so the tail itself isn't
  // distorted.
  softClip(blast, 3.0f);
  return normalize(reverb(blast, 0.8f, 0.3f, 0.6f), 0.95f);
}

AudioClipPtr uiClick() {
  auto click = decay(tone(Wave::Sine, 1750.0f, 0.05f), 0.03f, 0.0008f);
  gain(click, 0.7f);
  mixInto(click, *decay(highPass(noise(Noise::White, 0.01f, 1.0f, 61), 2000.0f), 0.006f, 0.0002f), 0.4f);
  mixInto(click, *decay(tone(Wave::Sine, 3500.0f, 0.02f), 0.012f, 0.0005f), 0.2f);
  return normalize(click, 0.7f);
}

// A heavy part coming to rest: a thud, a dull knock and a short metallic ring.
AudioClipPtr clunk(std::uint32_t seed, float ringHz) {
  auto hit = thump(150.0f, 50.0f, 0.4f, kBodyRate);
  mixInto(hit, *decay(lowPass(noise(Noise::Brown, 0.3f, 1.0f, seed, kBodyRate), 800.0f), 0.15f, 0.001f), 0.8f);
  mixInto(hit, *decay(resonator(noise(Noise::White, 0.3f, 1.0f, seed + 1, kBodyRate), ringHz, 40.0f), 0.25f, 0.001f), 0.6f);
  // Left at full level so that callers set the loudness by their mixing gain alone.
  return normalize(hit, 1.0f);
}

AudioClipPtr canopyClose() {
  constexpr float kTravel = 1.45f;
  auto motor = lowPass(sweep(Wave::Saw, 95.0f, 125.0f, kTravel, 1.0f, kBodyRate), 700.0f, 2);
  // Both ends of this sweep are twice the saw's, 190 against 95 and 250 against 125, so it rides
  // an octave above the motor all the way.
  mixInto(motor, *sweep(Wave::Sine, 190.0f, 250.0f, kTravel, 1.0f, kBodyRate), 0.2f);
  mixInto(motor, *bandPass(noise(Noise::White, kTravel, 1.0f, 81, kBodyRate), 1500.0f, 6000.0f), 0.12f);
  fade(motor, 0.1f, 0.15f);
  auto canopy = normalize(motor, 0.5f);
  // The clunk starts 20 ms before the travel ends, under the motor's fade-out, so no gap opens
  // between them. Changing kTravel moves the clunk and the latch along with it.
  mixInto(canopy, *clunk(82, 900.0f), 0.9f, kTravel - 0.02f);
  mixInto(canopy, *decay(bandPass(noise(Noise::White, 0.02f, 1.0f, 83, kBodyRate), 2000.0f, 7000.0f), 0.01f, 0.0002f), 0.5f,
          kTravel + 0.06f);  // the latch
  return normalize(reverb(canopy, 0.15f, 0.15f, 0.15f), 0.9f);
}

AudioClipPtr landingGearMotor() {
  constexpr float kTravel = 1.8f;
  // The pitch climbs from 180 to 240 Hz by t = 0.2 as the motor spins up, then holds there with a
  // wobble of 6 Hz either way.
  auto motor = bandPass(oscillator(
                            Wave::Saw,
                            [](float t) { return 180.0f + 60.0f * std::min(1.0f, t / 0.2f) + 6.0f * std::sin(31.4f * t); },
                            kTravel, 1.0f, kBodyRate),
                        150.0f, 1500.0f);
  mixInto(motor, *bandPass(noise(Noise::Pink, kTravel, 1.0f, 91, kBodyRate), 800.0f, 5000.0f), 0.25f);
  fade(motor, 0.08f, 0.12f);
  auto gear = normalize(motor, 0.55f);
  mixInto(gear, *clunk(92, 1400.0f), 0.9f, kTravel - 0.03f);
  return normalize(gear, 0.9f);
}

AudioClipPtr tyreScreech() {
  constexpr float kLength = 0.9f;
  // The pitch sinks as the wheel grips, with a fast wobble of 35 Hz around it: at t = 0.5 it moves
  // between 1125 and 1195 Hz.
  auto squeal = bandPass(oscillator(
                             Wave::Saw,
                             [](float t) { return 1250.0f - 180.0f * t + 35.0f * std::sin(106.8f * t); }, kLength),
                         900.0f, 3500.0f);
  auto rub = normalize(resonator(noise(Noise::White, kLength, 1.0f, 101), 1300.0f, 300.0f), 1.0f);
  mixInto(rub, *squeal, 0.5f);
  // Shapes only the rub and squeal. The low thump of the touchdown is mixed in afterwards so that
  // it keeps its own quick decay.
  envelope(rub, {0.02f, 0.15f, 0.6f, 0.35f});
  mixInto(rub, *decay(lowPass(noise(Noise::Brown, 0.15f, 1.0f, 102), 400.0f), 0.1f, 0.001f), 0.8f);
  return normalize(rub, 0.8f);
}

AudioClipPtr typingClick() {
  auto tick = decay(bandPass(noise(Noise::White, 0.03f, 1.0f, 111), 1800.0f, 7000.0f), 0.012f, 0.0003f);
  mixInto(tick, *decay(tone(Wave::Sine, 3100.0f, 0.03f), 0.015f, 0.0003f), 0.3f);
  return normalize(tick, 0.6f);
}

AudioClipPtr warningBeep() {
  auto beep = [](float hz) { return envelope(lowPass(tone(Wave::Square, hz, 0.16f), 3000.0f), {0.005f, 0.0f, 1.0f, 0.02f}); };
  // The beeps fill 0 to 0.16 s and 0.2 to 0.36 s, and the remaining 0.14 s is the pause. As the
  // clip ends in silence, it loops without any seam work.
  auto alarm = silence(0.5f);
  mixInto(alarm, *beep(988.0f), 1.0f, 0.0f);
  mixInto(alarm, *beep(784.0f), 1.0f, 0.2f);
  return normalize(alarm, 0.7f);
}

// Menu music: four bars at 100 bpm over Am7 - Fmaj7 - Cadd9 - G6, with a soft
// pad, a plucked arpeggio that moves across the stereo field, a bell line,
// bass and light drums.
AudioClipPtr menuMusic() {
  constexpr float kBeat = 0.6f;
  constexpr float kBar = 4.0f * kBeat;
  constexpr int kBars = 4;
  constexpr float kLoop = kBars * kBar;
  // Room for notes that ring past the last bar. The final chord starts at 7.2 s and lasts 3 s,
  // ending at 10.2 s, beyond the 9.6 s loop but inside the 10.8 s buffers.
  constexpr float kTail = 1.2f;
  struct Chord { int bass; std::array<int, 4> tones; };
  constexpr Chord chords[kBars] = {
      {45, {57, 60, 64, 67}},  // Am7
      {41, {53, 57, 60, 64}},  // Fmaj7
      {48, {60, 64, 67, 74}},  // Cadd9
      {43, {55, 59, 62, 64}},  // G6
  };
  constexpr int bells[kBars][2] = {{76, 72}, {69, 72}, {79, 76}, {74, 71}};
  constexpr int arpOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
  const int r = kMusicRate;

  auto pad = silence(kLoop + kTail, r);
  auto pluck = silence(kLoop + kTail, r);  // stereo later: left and right arpeggio lanes
  auto pluckRight = silence(kLoop + kTail, r);
  auto low = silence(kLoop + kTail, r);
  // Each pitch of each part is rendered once and reused.
  std::map<int, AudioClipPtr> padTones, plucks, basses;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[bar];
    const float t0 = static_cast<float>(bar) * kBar;
    // Each chord is 0.6 s longer than its bar, so it overlaps the next one's slow entry.
    auto chord = silence(kBar + 0.6f, r);
    for (int tone : c.tones) {
      // A missing key yields an empty pointer, which the next line fills. The sixteen chord notes
      // need only nine renders.
      AudioClipPtr& note = padTones[tone];
      // The full name is needed because the loop variable called tone hides the function.
      if (!note) note = engine::synth::tone(Wave::Triangle, noteHz(tone), kBar + 0.6f, 1.0f, r);
      mixInto(chord, *note);
    }
    // The envelope works in place, so it goes on this bar's own chord and never on the shared
    // notes.
    mixInto(pad, *envelope(chord, {0.35f, 0.5f, 0.7f, 0.6f}), 0.12f, t0);
    for (int step = 0; step < 8; ++step) {
      // The arpeggio plays the chord an octave up: the first step of Am7 is 57 + 12 = 69, or 440
      // Hz. Even steps go to the left lane and odd ones to the right, 0.3 s apart.
      const int tone = c.tones[static_cast<std::size_t>(arpOrder[step])] + 12;
      AudioClipPtr& note = plucks[tone];
      if (!note) note = decay(lowPass(engine::synth::tone(Wave::Square, noteHz(tone), 0.4f, 1.0f, r), 2400.0f), 0.35f, 0.004f);
      mixInto(step % 2 ? pluckRight : pluck, *note, 0.08f, t0 + static_cast<float>(step) * kBeat * 0.5f);
    }
    for (int i = 0; i < 2; ++i) {
      const float hz = noteHz(bells[bar][i]);
      auto bell = engine::synth::tone(Wave::Sine, hz, 1.4f, 1.0f, r);
      // A partial at 2.76 times the pitch is no whole multiple of it, which gives the sine its
      // metallic, bell-like colour.
      mixInto(bell, *engine::synth::tone(Wave::Sine, hz * 2.76f, 1.4f, 1.0f, r), 0.25f);
      mixInto(pad, *decay(bell, 1.2f, 0.003f), 0.1f, t0 + static_cast<float>(i) * 2.0f * kBeat);
    }
    // Bass on 1, the and of 2, and 3 (the fifth); kick on 1 and 3; hats on the off-beats.
    const std::array<std::pair<float, int>, 3> bass = {{{0.0f, 0}, {1.5f, 0}, {2.0f, 7}}};
    for (const auto& [beat, interval] : bass) {
      // Keyed by sounding pitch, not by chord: the fifth over F, 41 + 7, is the same note 48 as
      // the root of the C bar. Here the envelope can be part of the stored note, since every use
      // has the same length.
      AudioClipPtr& note = basses[c.bass + interval];
      if (!note) {
        const float hz = noteHz(c.bass + interval);
        note = engine::synth::tone(Wave::Triangle, hz, 1.0f, 1.0f, r);
        mixInto(note, *engine::synth::tone(Wave::Sine, hz * 0.5f, 1.0f, 1.0f, r), 0.5f);
        envelope(note, {0.01f, 0.3f, 0.5f, 0.3f});
      }
      mixInto(low, *note, 0.22f, t0 + beat * kBeat);
    }
    for (float beat : {0.0f, 2.0f}) {
      auto kick = decay(sweep(Wave::Sine, 120.0f, 45.0f, 0.3f, 1.0f, r), 0.25f, 0.002f);
      mixInto(low, *kick, 0.3f, t0 + beat * kBeat);
    }
    for (int off = 0; off < 4; ++off) {
      // A new seed for each hat keeps the sixteen from being identical.
      auto hat = decay(highPass(noise(Noise::White, 0.05f, 1.0f, 120 + static_cast<std::uint32_t>(bar * 4 + off), r), 7000.0f), 0.03f, 0.001f);
      mixInto(low, *hat, 0.05f, t0 + (static_cast<float>(off) + 0.5f) * kBeat);
    }
  }
  // The pad and bells share a room; the arpeggio lanes get a touch of it.
  auto room = mixInto(pad, *pluck, 0.5f);
  // The reverb must run before the final mix, so that bass and drums, added later, stay dry.
  reverb(mixInto(room, *pluckRight, 0.5f), 0.6f, 0.35f);
  auto music = silence(0.0f, r);
  // The channel count is set while the clip is still empty; existing mono samples would otherwise
  // be read as left and right pairs.
  music->channels = 2;
  mixPanned(music, *room, 0.0f);
  mixPanned(music, *pluck, -0.6f, 0.8f);
  mixPanned(music, *pluckRight, 0.6f, 0.8f);
  mixPanned(music, *low, 0.0f);
  // Folding lays the ringing tail over the opening bars and adds to their level, so the final
  // normalise has to follow it.
  foldLoop(music, kLoop);
  return normalize(music, 0.7f);
}

AudioClipPtr bulletHit() {
  auto hit = decay(highPass(noise(Noise::White, 0.08f, 1.0f, 131), 1500.0f), 0.03f, 0.0003f);
  // Two rings at 2300 and 3700 Hz, not in a whole-number ratio, suggest struck metal; the higher
  // one dies away sooner.
  mixInto(hit, *decay(resonator(noise(Noise::White, 0.35f, 1.0f, 132), 2300.0f, 60.0f), 0.3f, 0.0005f), 0.8f);
  mixInto(hit, *decay(resonator(noise(Noise::White, 0.3f, 1.0f, 133), 3700.0f, 90.0f), 0.2f, 0.0005f), 0.4f);
  mixInto(hit, *thump(300.0f, 90.0f, 0.1f), 0.5f);
  return normalize(softClip(hit, 2.0f), 0.85f);
}

// The same plan as the large explosion on a smaller scale: 1.1 s instead of 2.8, and a filter that
// stops at 250 Hz rather than 120, which leaves less deep rumble.
AudioClipPtr smallExplosion() {
  constexpr float kLength = 1.1f;
  auto pop = decay(noise(Noise::White, 0.05f, 1.0f, 141, kBodyRate), 0.04f, 0.0002f);
  auto body = lowPassSweep(noise(Noise::Brown, kLength, 1.0f, 142, kBodyRate), 3500.0f, 250.0f, 2);
  decay(body, 0.9f, 0.002f);
  mixInto(pop, *normalize(body, 1.0f), 0.9f);
  mixInto(pop, *thump(160.0f, 45.0f, 0.45f, kBodyRate), 0.8f);
  mixInto(pop, *crackle(0.6f, 70.0f, 143, [](float u) { return 1.0f - u; }, kBodyRate), 0.2f, 0.05f);
  softClip(pop, 2.5f);
  return normalize(reverb(pop, 0.5f, 0.2f, 0.3f), 0.9f);
}

AudioClipPtr flakCannon() {
  auto shot = decay(highPass(noise(Noise::White, 0.1f, 1.0f, 151, kBodyRate), 500.0f), 0.06f, 0.0005f);
  gain(shot, 0.5f);
  mixInto(shot, *thump(120.0f, 32.0f, 0.55f, kBodyRate), 1.0f);
  mixInto(shot, *decay(lowPass(noise(Noise::Brown, 0.7f, 1.0f, 152, kBodyRate), 700.0f), 0.5f, 0.002f), 0.8f);
  softClip(shot, 3.0f);
  // Reverb and echo follow the clipping, so the repeats come back clean.
  return normalize(echo(reverb(shot, 0.9f, 0.3f, 0.5f), 0.32f, 0.3f, 0.25f, 0.6f), 0.9f);
}

// --- Radio callouts -------------------------------------------------------

AudioClipPtr beep(float hz, float seconds) {
  // The short fades avoid clicks where the sine would start or stop abruptly.
  return fade(engine::synth::tone(Wave::Sine, hz, seconds, 1.0f, kRadioRate), 0.005f, 0.01f);
}

// The command's voice: low, steady and a little quick, as on a busy radio net.
const engine::SpeechVoice kCommandVoice{"en-us+m3", 170, 35, 30};

// Squelch, an opening beep, the spoken line, then the closing beeps (hz each,
// 120 ms apart), all through a radio. Without a speech synthesiser on the
// machine the callout is a short silence, so the radio still takes its turn.
AudioClipPtr callout(const char* text, std::uint64_t seed, const std::vector<float>& closing) {
  const int r = kRadioRate;
  auto line = engine::SpeechSynth::shared().speak(text, kCommandVoice);
  // This silence is cached by sound like any other clip, so a synthesiser that turns up later in
  // the run won't replace it.
  if (!line) return silence(0.3f, r);
  // Levelling the speech first gives every line the same weight against the beeps and noise.
  resample(normalize(line, 1.0f), r);
  const float start = 0.2f;
  // For a 1 s line the closing beeps start at 1.28 s; with two of them the second comes at 1.40 s
  // and the clip lasts 1.67 s.
  const float end = start + line->length() + 0.08f;
  auto radio = silence(end + 0.12f * static_cast<float>(closing.size()) + 0.15f, r);
  mixInto(radio, *decay(noise(Noise::White, 0.08f, 1.0f, seed + 1, r), 0.07f, 0.001f), 0.5f, 0.0f);
  mixInto(radio, *beep(1200.0f, 0.07f), 0.35f, 0.08f);
  mixInto(radio, *line, 1.0f, start);
  for (std::size_t i = 0; i < closing.size(); ++i) mixInto(radio, *beep(closing[i], 0.07f), 0.35f, end + 0.12f * static_cast<float>(i));
  // Through the radio: a narrow band, some drive, and hiss under the voice.
  bandPass(radio, 350.0f, 2800.0f, 2);
  // Normalising before the drive makes every callout distort equally, however much the narrow band
  // took away.
  softClip(normalize(radio, 1.0f), 3.0f);
  auto hiss = bandPass(noise(Noise::White, radio->length(), 1.0f, seed + 2, r), 1000.0f, 4000.0f);
  // Hiss joins after the clipping, which would otherwise raise it along with the voice.
  mixInto(radio, *fade(hiss, 0.01f, 0.05f), 0.05f);
  // The closing squelch is exactly as long as the space left for it, so it ends with the clip.
  mixInto(radio, *decay(noise(Noise::White, 0.1f, 1.0f, seed + 3, r), 0.08f, 0.001f), 0.3f, radio->length() - 0.1f);
  return normalize(radio, 0.85f);
}

// Rising beeps mark good news and falling ones bad; the mission results extend each run by one
// more step, to 1800 or 350 Hz.
constexpr float kGood[] = {900.0f, 1350.0f};
constexpr float kBad[] = {700.0f, 470.0f};

struct Recipe {
  const char* name;
  // A plain function pointer, so the callout lambdas must capture nothing.
  AudioClipPtr (*build)();
};

// Entries are found by position and must stay in SoundId order. A surplus entry fails to compile,
// but a forgotten one leaves a null builder at the end that crashes when called.
const std::array<Recipe, kSoundCount> kRecipes = {{
    {"jet engine", jetEngine},
    {"afterburner", afterburner},
    {"gun shot", gunShot},
    {"gun burst", gunBurst},
    {"missile launch", missileLaunch},
    {"explosion", explosion},
    {"ui click", uiClick},
    {"canopy close", canopyClose},
    {"landing gear motor", landingGearMotor},
    {"tyre screech", tyreScreech},
    {"typing click", typingClick},
    {"warning beep", warningBeep},
    {"menu music", menuMusic},
    {"bullet hit", bulletHit},
    {"small explosion", smallExplosion},
    {"flak cannon", flakCannon},
    {"callout target destroyed", [] { return callout("Target destroyed.", 201, {kGood[0], kGood[1]}); }},
    {"callout nice shot", [] { return callout("Nice shot!", 202, {kGood[0], kGood[1]}); }},
    {"callout one target remaining", [] { return callout("One target remaining.", 203, {1000.0f}); }},
    {"callout target escaped", [] { return callout("Target escaped.", 204, {kBad[0], kBad[1]}); }},
    {"callout mission accomplished", [] { return callout("Mission accomplished.", 205, {kGood[0], kGood[1], 1800.0f}); }},
    {"callout mission failed", [] { return callout("Mission failed.", 206, {kBad[0], kBad[1], 350.0f}); }},
    {"callout one minute left", [] { return callout("One minute left.", 207, {1000.0f}); }},
    {"callout thirty seconds left", [] { return callout("Thirty seconds left.", 208, {1000.0f, 1000.0f}); }},
    {"callout ten seconds left", [] { return callout("Ten seconds remaining.", 209, {1000.0f, 1000.0f, 1000.0f}); }},
    {"callout clear your mind", [] { return callout("Clear your mind.", 210, {800.0f}); }},
}};

// Guards every access to the cache below.
std::mutex g_cacheMutex;
std::array<AudioClipPtr, kSoundCount> g_cache;

// Rejects negative values and SoundId::Count itself, which equals the table's size, so a known id
// is a valid index into both arrays.
bool known(SoundId id) { return static_cast<int>(id) >= 0 && static_cast<int>(id) < kSoundCount; }

}  // namespace

// Touches no shared cache and takes no lock; an unknown id gives null.
AudioClipPtr buildSound(SoundId id) {
  if (!known(id)) return nullptr;
  const Recipe& recipe = kRecipes[static_cast<std::size_t>(id)];
  return named(recipe.build(), recipe.name);
}

AudioClipPtr sound(SoundId id) {
  if (!known(id)) return nullptr;
  // Held during the build, so two threads can't render the same sound twice, though a request for
  // any other sound waits as well. Builders must never call sound, because this mutex can't be
  // locked again by its own thread.
  std::lock_guard lock(g_cacheMutex);
  AudioClipPtr& slot = g_cache[static_cast<std::size_t>(id)];
  if (!slot) slot = buildSound(id);
  // Callers all share this one clip, so applying the in-place synth helpers to it would change the
  // sound for everyone.
  return slot;
}

const char* soundName(SoundId id) { return known(id) ? kRecipes[static_cast<std::size_t>(id)].name : "?"; }

int builtSoundCount() {
  // Waits for a build in progress, so the count never reads a slot while it is being filled.
  std::lock_guard lock(g_cacheMutex);
  return static_cast<int>(std::count_if(g_cache.begin(), g_cache.end(), [](const AudioClipPtr& c) { return c != nullptr; }));
}

}  // namespace content
