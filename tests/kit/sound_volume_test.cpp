/*
 * Measures how loud a randomly picked clip comes out for a given stored volume, and checks that
 * the random sequence stays the same whatever that volume is. The fixture renders audio in
 * loopback, keeps preferences in memory and places a listener in the scene. Each measurement
 * resets the preferences and the seed, plays, then renders the result.
 */
#include "kit/sound_volume.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs_store.h"
#include "support/audio_measure.h"
#include "support/engine_fixture.h"

namespace {

class SoundVolumeTest : public testing_support::EngineFixture {
 protected:
  SoundVolumeTest()
      : audio(eng().addSubsystem<engine::Audio>(engine::AudioMode::Loopback)),
        prefs(eng().adoptSubsystem(engine::PrefsStore::open(":memory:"))) {
    load("ears", [](engine::Scene& s) { s.createObject("Main Camera").addComponent<engine::AudioListener>(); });
    step();
  }
  engine::Audio& audio;
  engine::PrefsStore& prefs;
};

// A hit or crash sound: one of the clips at the stored "sound", the pick
// drawn even when nothing is heard, so replays do not hang on the setting.
TEST_F(SoundVolumeTest, OneOfTheClipsPlaysAtTheSoundVolumeAndThePickIsDrawnEvenWhenSilent) {
  // Both clips are made alike, so the measured level does not depend on which one is picked.
  const std::vector<engine::AudioClipPtr> clips{testing_support::sineClip(440.0f, 0.5f),
                                                testing_support::sineClip(440.0f, 0.5f)};
  auto played = [&](std::optional<float> sound) {
    prefs.resetAll();
    if (sound) prefs.setFloat("sound", *sound);
    eng().random().setSeed(7);
    const int before = audio.voiceCount();
    kit::playOneOfAt(eng(), clips, {0, 0, 2});
    const bool started = audio.voiceCount() > before;
    // Drawn right after the call and before the step, so it shows how many numbers the pick
    // consumed.
    const std::uint32_t nextDraw = eng().random().next();
    step();
    const float level = testing_support::rms(audio.renderLoopback(24000), 2, 0);
    // Without a new voice the level counts as zero, so sound left from an earlier call is not
    // mistaken for this one.
    return std::pair{started ? level : 0.0f, nextDraw};
  };
  const auto [full, drawAfterFull] = played(1.0f);
  ASSERT_GT(full, 0.02f);
  const auto [quieter, drawAfterQuieter] = played(0.4f);
  EXPECT_NEAR(quieter / full, 0.4f, 0.02f);
  // A setting that was never stored must be as silent as a stored zero.
  for (const std::optional<float> silent : {std::optional<float>{}, std::optional<float>{0.0f}}) {
    const auto [level, drawAfter] = played(silent);
    EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(drawAfter, drawAfterFull) << "the same random numbers follow whatever the volume";
  }
  EXPECT_EQ(drawAfterQuieter, drawAfterFull);
}

}  // namespace
