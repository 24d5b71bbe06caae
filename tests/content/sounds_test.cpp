// The synthesised sound set: every clip is sound, shared, and shaped for its use.
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "support/audio_measure.h"
#include "support/engine_fixture.h"

namespace {

using content::SoundId;
using testing_support::rms;

// Casts each index below kSoundCount to an id, so the ids have to run from zero without gaps for
// the tests to reach them all.
std::vector<SoundId> allSounds() {
  std::vector<SoundId> ids;
  for (int i = 0; i < content::kSoundCount; ++i) ids.push_back(static_cast<SoundId>(i));
  return ids;
}

// Goes by the order of the enum: an ordinary sound placed after CalloutTargetDestroyed would be
// held to the radio band and the short length too.
bool isCallout(SoundId id) { return id >= SoundId::CalloutTargetDestroyed; }

TEST(Sounds, EveryClipIsPlayableAudibleAndWithinRange) {
  for (SoundId id : allSounds()) {
    SCOPED_TRACE(content::soundName(id));
    const auto clip = content::sound(id);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->valid());
    EXPECT_EQ(clip->name, content::soundName(id));
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 12.0f);
    float peak = 0.0f;
    for (float s : clip->samples) {
      // Checked before the peak is taken, because std::max(peak, NaN) keeps the old peak and a
      // broken sample would go unnoticed.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f);
    // The peak alone could come from a single click; the level over the whole clip shows that
    // there is sound throughout.
    EXPECT_GT(rms(clip->samples, clip->channels), 0.03f);
  }
}

TEST(Sounds, ClipsAreBuiltOnceAndTheSameEveryTime) {
  const auto shared = content::explosion();
  EXPECT_EQ(content::explosion(), shared);
  EXPECT_EQ(content::sound(SoundId::Explosion), shared);
  const auto fresh = content::buildSound(SoundId::Explosion);
  // A separate clip with equal samples: the synthesis has to be repeatable, so any noise in it
  // must start from the same state each time.
  EXPECT_NE(fresh, shared);
  EXPECT_EQ(fresh->samples, shared->samples);
  EXPECT_EQ(content::sound(SoundId::Count), nullptr);
}

TEST(Sounds, LoopsRunIntoTheirOwnStart) {
  for (SoundId id : {SoundId::JetEngine, SoundId::Afterburner, SoundId::WarningBeep, SoundId::MenuMusic}) {
    SCOPED_TRACE(content::soundName(id));
    const auto clip = content::sound(id);
    const std::size_t ch = static_cast<std::size_t>(clip->channels);
    const std::vector<float>& x = clip->samples;
    float biggestStep = 0.0f;
    // Channels are interleaved, so the previous sample of the same channel lies ch places back.
    for (std::size_t i = ch; i < x.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(x[i] - x[i - ch]));
    // The seam from the last frame to the first may jump no further than the clip does inside. In
    // stereo x[0] is held against x[size - 2] and x[1] against x[size - 1].
    for (std::size_t k = 0; k < ch; ++k) EXPECT_LE(std::fabs(x[k] - x[x.size() - ch + k]), biggestStep);
  }
}

// The throttle drives the engine's pitch: its turbine whine moves with it.
class JetEngineSound : public testing_support::EngineFixture {};

TEST_F(JetEngineSound, WhineRisesAndFallsWithThePitch) {
  auto& audio = eng().addSubsystem<engine::Audio>(engine::AudioMode::Loopback);
  engine::AudioSource* engineSound = nullptr;
  load("hangar", [&](engine::Scene& s) {
    s.createObject("Main Camera").addComponent<engine::AudioListener>();
    engineSound = &s.createObject("jet").addComponent<engine::AudioSource>();
    engineSound->clip = content::jetEngineLoop();
    engineSound->loop = true;
  });
  constexpr int kRate = engine::AudioDevice::kLoopbackRate;
  for (float pitch : {0.5f, 1.0f, 1.3f}) {
    SCOPED_TRACE(pitch);
    engineSound->pitch = pitch;
    step(1);
    audio.renderLoopback(kRate / 10);  // let the new pitch settle
    const auto mix = audio.renderLoopback(kRate);
    // At pitch 0.5 the whine is looked for at 1105 Hz and compared with the level at about 1182
    // Hz, 7 percent higher. A whine that stayed at 2210 Hz would not stand out there.
    const float whine = testing_support::toneLevel(mix, 2210.0f * pitch, kRate, 2, 0);
    const float beside = testing_support::toneLevel(mix, 2210.0f * pitch * 1.07f, kRate, 2, 0);
    EXPECT_GT(whine, beside * 3.0f);
  }
  EXPECT_TRUE(engineSound->isPlaying());
}

TEST(Sounds, WarningBeepSoundsItsTwoTones) {
  const auto clip = content::warningBeep();
  // Turns seconds straight into sample positions, which is right for one channel only; nothing
  // checks the ends, so the clip must last at least 0.5 s.
  auto segment = [&](float from, float to) {
    const auto a = static_cast<std::ptrdiff_t>(from * static_cast<float>(clip->sampleRate));
    const auto b = static_cast<std::ptrdiff_t>(to * static_cast<float>(clip->sampleRate));
    return std::vector<float>(clip->samples.begin() + a, clip->samples.begin() + b);
  };
  // In 0.12 s a tone of 988 Hz makes about 118 cycles, so one cycle miscounted shifts the result
  // by some 8 Hz, within the tolerance.
  EXPECT_NEAR(testing_support::zeroCrossingFrequency(segment(0.02f, 0.14f), clip->sampleRate), 988.0f, 15.0f);
  EXPECT_NEAR(testing_support::zeroCrossingFrequency(segment(0.22f, 0.34f), clip->sampleRate), 784.0f, 15.0f);
  EXPECT_LT(rms(segment(0.4f, 0.5f)), 1e-3f);  // the pause before it repeats
}

TEST(Sounds, CalloutsStayInTheRadioBandAndAreShort) {
  using namespace engine::synth;
  for (SoundId id : allSounds()) {
    if (!isCallout(id)) continue;
    SCOPED_TRACE(content::soundName(id));
    const auto clip = content::sound(id);
    EXPECT_LT(clip->length(), 2.5f);  // a callout never holds the radio for long
    const float all = rms(clip->samples);
    // The clip is shared, so the filters get a copy. A fifth of the level is 4 percent of the
    // energy, measured against the clip's own level so that loudness does not matter.
    EXPECT_LT(rms(lowPass(copy(clip), 150.0f, 2)->samples), all * 0.2f);
    EXPECT_LT(rms(highPass(copy(clip), 5000.0f, 2)->samples), all * 0.2f);
  }
}

}  // namespace
