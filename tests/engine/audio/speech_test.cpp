/*
 * Checks that SpeechSynth turns text into mono clips and that resample() changes a clip's rate
 * without changing how it sounds. Speech depends on a library loaded at run time, so one test
 * needs it installed and another names a library that does not exist.
 */
#include "engine/audio/speech.h"

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "support/audio_measure.h"
#include "support/warn_capture.h"

namespace {

// The test machines install eSpeak NG with the game's other packages.
TEST(Speech, SpeaksTextAsAnAudibleClipWhoseLengthFollowsTheText) {
  auto& synth = engine::SpeechSynth::shared();
  ASSERT_TRUE(synth.available());
  const auto shortLine = synth.speak("Go.");
  const auto longLine = synth.speak("One target remaining, thirty seconds left.");
  ASSERT_NE(shortLine, nullptr);
  ASSERT_NE(longLine, nullptr);
  EXPECT_TRUE(longLine->valid());
  EXPECT_EQ(longLine->channels, 1);
  EXPECT_GT(longLine->length(), shortLine->length() * 2.0f);
  EXPECT_GT(testing_support::rms(longLine->samples), 0.02f);
  // Voices change the sound, not whether it is spoken.
  const auto slow = synth.speak("One target remaining, thirty seconds left.", {"en-us+m3", 100, 30, 20});
  ASSERT_NE(slow, nullptr);
  EXPECT_GT(slow->length(), longLine->length());
}

TEST(Speech, AMissingLibraryWarnsOnceAndSpeaksNothing) {
  testing_support::WarnCapture warnings;
  engine::SpeechSynth missing("libno-such-speech.so.0");
  EXPECT_FALSE(missing.available());
  // Each call returns null, yet the check and both attempts together give one warning.
  EXPECT_EQ(missing.speak("Target destroyed."), nullptr);
  EXPECT_EQ(missing.speak("Nice shot."), nullptr);
  ASSERT_EQ(warnings.lines().size(), 1u);
  EXPECT_NE(warnings.lines()[0].find("libno-such-speech.so.0"), std::string::npos);
}

TEST(Speech, ResamplingKeepsLengthAndPitch) {
  using namespace engine::synth;
  auto clip = tone(Wave::Sine, 440.0f, 1.0f, 0.8f, 22050);
  // Works on the clip in place, so the result need not be taken.
  resample(clip, 12000);
  EXPECT_EQ(clip->sampleRate, 12000);
  EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
  EXPECT_NEAR(testing_support::zeroCrossingFrequency(clip->samples, 12000), 440.0f, 5.0f);
  // Tones above the new band are filtered out rather than folded back into it.
  auto high = tone(Wave::Sine, 9000.0f, 0.5f, 0.8f, 48000);
  // 12000 samples a second carry up to 6000 Hz; unfiltered, 9000 Hz would come back as a 3000 Hz
  // tone near its full RMS of 0.57.
  resample(high, 12000);
  EXPECT_LT(testing_support::rms(high->samples), 0.1f);
}

}  // namespace
