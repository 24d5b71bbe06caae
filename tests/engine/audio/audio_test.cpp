// Sources, listener and the subsystem, heard through the loopback device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "support/audio_measure.h"
#include "support/engine_fixture.h"

namespace {

using engine::Audio;
using engine::AudioMode;
using engine::AudioSource;
using testing_support::rms;
using testing_support::sineClip;

// Frames per second of the rendered mix. The mix is interleaved stereo, which is why the measuring
// calls pass 2 channels and then 0 for left or 1 for right.
constexpr int kRate = engine::AudioDevice::kLoopbackRate;

class AudioTest : public testing_support::EngineFixture {
 protected:
  // Adds the subsystem on the first call and returns the same one afterwards. The mode counts on
  // that first call alone, so a test that wants another mode must ask for it before
  // sceneWithSource() creates the loopback one.
  Audio& audio(AudioMode mode = AudioMode::Loopback) {
    if (!audio_) audio_ = &eng().addSubsystem<Audio>(mode);
    return *audio_;
  }

  // A scene with a listener at the origin looking along +z and one source.
  AudioSource& sceneWithSource(engine::AudioClipPtr clip, glm::vec3 position = {}, float blend = 0.0f,
                               bool playOnAwake = true) {
    // The subsystem has to exist before the scene loads, so that a source with playOnAwake finds
    // it when it starts.
    audio();
    AudioSource* source = nullptr;
    // A fresh name for each scene lets one test load several in a row.
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      s.createObject("Main Camera").addComponent<engine::AudioListener>();
      auto& emitter = s.createObject("emitter");
      emitter.transform().setPosition(position);
      source = &emitter.addComponent<AudioSource>();
      source->clip = clip;
      source->spatialBlend = blend;
      source->playOnAwake = playOnAwake;
    });
    return *source;
  }

  // One frame (so the subsystem pushes positions and volumes), then seconds of the mix.
  std::vector<float> listen(float seconds) {
    // Rendering is what moves time on for loopback sounds, so the seconds asked for here also use
    // up the clips. audio_ is used directly, so audio() must have run before.
    step(1);
    return audio_->renderLoopback(static_cast<int>(seconds * kRate));
  }

  // Borrowed from the engine, and null until audio() is first called.
  Audio* audio_ = nullptr;
  int scenes_ = 0;
};

TEST_F(AudioTest, PlayedClipIsHeardAtItsPitchedFrequency) {
  struct Case { float pitch; float expectedHz; };
  for (const Case c : {Case{1.0f, 440.0f}, Case{2.0f, 880.0f}, Case{0.5f, 220.0f}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& source = sceneWithSource(sineClip(440.0f, 2.0f));
    // The source is already playing when its pitch changes, so the new value has to reach a
    // running voice. At pitch 2 the 2 s clip lasts 1 s, still longer than the half second
    // measured.
    source.pitch = c.pitch;
    const auto mix = listen(0.5f);
    EXPECT_GT(rms(mix, 2, 0), 0.1f);
    EXPECT_GT(rms(mix, 2, 1), 0.1f);
    EXPECT_NEAR(testing_support::zeroCrossingFrequency(mix, kRate, 2, 0), c.expectedHz, c.expectedHz * 0.02f);
  }
}

TEST_F(AudioTest, ZeroSourceOrMasterVolumeIsSilent) {
  struct Case { float volume; float master; };
  for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}}) {
    AudioSource& source = sceneWithSource(sineClip(440.0f, 1.0f));
    source.volume = c.volume;
    audio().masterVolume = c.master;
    const auto mix = listen(0.25f);
    EXPECT_LT(rms(mix, 2, 0), 1e-4f) << "volume " << c.volume << " master " << c.master;
    // Silence by volume is not a stop: the source goes on playing unheard.
    EXPECT_TRUE(source.isPlaying());
  }
}

TEST_F(AudioTest, StereoClipKeepsItsChannels) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->channels = 2;
  const auto tone = sineClip(440.0f, 0.5f);
  // Interleaves the tone on the left with zeros on the right, so any sound in the right channel
  // has leaked across.
  for (float s : tone->samples) clip->samples.insert(clip->samples.end(), {s, 0.0f});
  sceneWithSource(clip);
  const auto mix = listen(0.25f);
  EXPECT_GT(rms(mix, 2, 0), 0.1f);
  EXPECT_LT(rms(mix, 2, 1), 1e-3f);
}

TEST_F(AudioTest, SpatialSourcesPanWithTheListenersOrientationAndFadeWithDistance) {
  struct Case {
    const char* what;
    float listenerYaw;
    glm::vec3 source;
    float blend;
    int louder;  // 1 right, -1 left, 0 even
  };
  // Facing +z, the listener has +x on its right. A yaw of 180 puts +x on the left; a yaw of 90
  // turns it to face +x, which leaves a source on +z to its left. With blend 0 the position must
  // not matter.
  const Case cases[] = {
      {"right of the listener", 0.0f, {5, 0, 0}, 1.0f, 1},
      {"left of the listener", 0.0f, {-5, 0, 0}, 1.0f, -1},
      {"right, listener turned around", 180.0f, {5, 0, 0}, 1.0f, -1},
      {"ahead, listener turned right", 90.0f, {0, 0, 5}, 1.0f, -1},
      {"right but flat 2D", 0.0f, {5, 0, 0}, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sceneWithSource(sineClip(440.0f, 1.0f), c.source, c.blend);
    // Turned before listen(), whose frame hands the new orientation to the mixer.
    scene().find("Main Camera")->transform().setEulerAngles({0, c.listenerYaw, 0});
    const auto mix = listen(0.25f);
    const float left = rms(mix, 2, 0);
    const float right = rms(mix, 2, 1);
    if (c.louder > 0) {
      EXPECT_GT(right, left * 2.0f);
    } else if (c.louder < 0) {
      EXPECT_GT(left, right * 2.0f);
    } else {
      EXPECT_NEAR(left, right, 0.01f);
    }
  }

  // Moving from 2 to 40 units must cut the level to under a tenth without silencing it. The three
  // measurements use 0.55 s of the 1 s clip, so a low level cannot come from the clip having
  // ended.
  AudioSource& near = sceneWithSource(sineClip(440.0f, 1.0f), {0, 0, 2}, 1.0f);
  const float nearLevel = rms(listen(0.25f), 2, 0);
  near.transform().setPosition({0, 0, 40});
  listen(0.05f);  // let the move settle
  const float farLevel = rms(listen(0.25f), 2, 0);
  EXPECT_LT(farLevel, nearLevel * 0.1f);
  EXPECT_GT(farLevel, 0.0f);
}

TEST_F(AudioTest, WithoutAListenerTheMainCameraHears) {
  // The main camera is turned around, so a source on +x is on its left; a
  // listener that is not turned, where there is one, wins over the camera.
  for (const bool withListener : {false, true}) {
    SCOPED_TRACE(withListener ? "listener" : "main camera");
    audio();
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      auto& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.transform().setEulerAngles({0, 180, 0});
      cam.addComponent<engine::Camera>();
      // This listener sits at the origin unturned, so the source on +x is on its right, the
      // opposite of what the camera hears.
      if (withListener) s.createObject("Ears").addComponent<engine::AudioListener>();
      auto& emitter = s.createObject("emitter");
      emitter.transform().setPosition({5, 0, 0});
      auto& source = emitter.addComponent<AudioSource>();
      source.clip = sineClip(440.0f, 1.0f);
      source.spatialBlend = 1.0f;
    });
    const auto mix = listen(0.25f);
    const float left = rms(mix, 2, 0), right = rms(mix, 2, 1);
    if (withListener) EXPECT_GT(right, left * 2.0f);
    else EXPECT_GT(left, right * 2.0f);
  }
}

TEST_F(AudioTest, GlobalPauseSilencesAndResumeContinuesWhereItStopped) {
  AudioSource& source = sceneWithSource(sineClip(440.0f, 1.0f));
  EXPECT_GT(rms(listen(0.5f), 2, 0), 0.1f);

  audio().setPaused(true);
  // The pause outlasts the half second left in the clip, so a clock that kept running would have
  // ended it by the next check.
  EXPECT_LT(rms(listen(2.0f), 2, 0), 1e-4f);
  EXPECT_TRUE(source.isPlaying());  // held, not ended

  audio().setPaused(false);
  EXPECT_GT(rms(listen(0.4f), 2, 0), 0.1f);  // the second half is still there
  EXPECT_TRUE(source.isPlaying());
  // Adds up to 0.5 + 0.4 + 0.2 = 1.1 s heard, just past the end of the 1 s clip.
  listen(0.2f);
  step(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ComingBackFromTheBackgroundKeepsTheGamesPause) {
  AudioSource& source = sceneWithSource(sineClip(440.0f, 5.0f));
  audio().setPaused(true);
  // Pause and suspension are separate holds: either one silences the mix, and lifting the
  // suspension must leave the game's own pause in force.
  audio().setSuspended(true);
  audio().setSuspended(false);
  EXPECT_LT(rms(listen(0.25f), 2, 0), 1e-4f);
  audio().setPaused(false);
  EXPECT_GT(rms(listen(0.25f), 2, 0), 0.1f);
  audio().setSuspended(true);
  EXPECT_LT(rms(listen(0.25f), 2, 0), 1e-4f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheSourceAndStopWithIt) {
  AudioSource& source = sceneWithSource(sineClip(660.0f, 1.0f));
  const float full = rms(listen(0.25f), 2, 0);
  // Stopping comes first because stop() also ends one-shots, as the last check shows. isPlaying()
  // speaks for the source's own clip, so it stays false while the one-shot sounds.
  source.stop();
  source.playOneShot(source.clip, 0.5f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_NEAR(rms(listen(0.25f), 2, 0), full * 0.5f, full * 0.05f);
  source.stop();
  EXPECT_LT(rms(listen(0.25f), 2, 0), 1e-4f);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSound) {
  for (bool destroy : {false, true}) {
    AudioSource& source = sceneWithSource(sineClip(440.0f, 2.0f));
    source.playOneShot(sineClip(660.0f, 2.0f));
    // Proves there is sound to lose before the source goes away. The source has two voices here,
    // its clip and a one-shot, and both must be given back.
    ASSERT_GT(rms(listen(0.1f), 2, 0), 0.1f);
    if (destroy)
      eng().destroy(source.gameObject());
    else
      source.setEnabled(false);
    const auto mix = listen(0.25f);
    EXPECT_LT(rms(mix, 2, 0), 1e-4f) << (destroy ? "destroyed" : "disabled");
    EXPECT_EQ(audio().voiceCount(), 0);
  }
}

TEST_F(AudioTest, EnablingAPlayOnAwakeSourcePlaysItAgain) {
  AudioSource& source = sceneWithSource(sineClip(440.0f, 2.0f));
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.setEnabled(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, PointSoundIsCleanedUpWhenDoneAndOutlivesASceneChange) {
  // Without a clip this source takes no voice, so the count of 1 below is the point sound itself.
  sceneWithSource(nullptr);
  eng().catalogue().add("next", [](engine::Scene& s) {
    s.createObject("Main Camera").addComponent<engine::AudioListener>();
  });
  audio().playClipAtPoint(sineClip(440.0f, 0.5f), {0, 0, 0}, 1.0f);
  EXPECT_EQ(audio().voiceCount(), 1);
  // The new scene's name is checked after listen() has run a frame, which gives the load time to
  // take effect.
  eng().loadScene("next");
  const auto mix = listen(0.25f);
  EXPECT_EQ(scene().name(), "next");
  EXPECT_GT(rms(mix, 2, 0), 0.1f);
  // 0.25 + 0.3 s is past the end of the 0.5 s clip, so the frame that follows must find the voice
  // free again.
  listen(0.3f);
  step(1);
  EXPECT_EQ(audio().voiceCount(), 0);
}

// The clocks behave alike whether or not anything is rendered.
class AudioClockTest : public AudioTest, public testing::WithParamInterface<AudioMode> {
 protected:
  // Moves the sound clocks on by the means each mode has: loopback by rendering samples, silent by
  // running frames.
  void advance(float seconds) {
    if (GetParam() == AudioMode::Loopback) {
      listen(seconds);
    } else {
      run(seconds);
    }
  }
};

TEST_P(AudioClockTest, IsPlayingEndsAfterTheClipAtItsPitchAndLoopsKeepGoing) {
  // Must come first: sceneWithSource() would otherwise create the subsystem in loopback mode for
  // both parameters.
  audio(GetParam());
  AudioSource& source = sceneWithSource(sineClip(440.0f, 0.5f));
  // At pitch 2 the 0.5 s clip is over in 0.25 s, so it still plays at 0.2 s and has ended by 0.3
  // s.
  source.pitch = 2.0f;
  ASSERT_TRUE(source.isPlaying());
  advance(0.2f);
  EXPECT_TRUE(source.isPlaying());
  advance(0.1f);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.play();
  advance(1.3f);
  EXPECT_TRUE(source.isPlaying());
  // 1.3 s is five passes of 0.25 s plus 0.05 s, so 0.2 s of the current pass remain. Clearing loop
  // lets that pass finish, and 0.3 s covers it.
  source.loop = false;
  advance(0.3f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioClockTest, PausedSourcesHoldTheirPlace) {
  audio(GetParam());
  AudioSource& source = sceneWithSource(sineClip(440.0f, 0.5f));
  advance(0.3f);
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  advance(1.0f);
  source.play();  // resumes, does not restart
  EXPECT_TRUE(source.isPlaying());
  // 0.2 s were left at the pause, so 0.3 s ends the clip. Had play() restarted it, it would still
  // be running here.
  advance(0.3f);
  EXPECT_FALSE(source.isPlaying());

  source.play();
  audio().setPaused(true);
  advance(1.0f);
  // Unlike pause() on the source, the global pause leaves isPlaying() true.
  EXPECT_TRUE(source.isPlaying());
  audio().setPaused(false);
  advance(0.3f);
  EXPECT_TRUE(source.isPlaying());
  advance(0.3f);
  EXPECT_FALSE(source.isPlaying());
}

// Names each run after its mode, so a failure shows which clock it came from.
INSTANTIATE_TEST_SUITE_P(Modes, AudioClockTest, testing::Values(AudioMode::Silent, AudioMode::Loopback),
                         [](const auto& param) { return std::string(engine::toString(param.param)); });

TEST_F(AudioTest, DefaultDeviceOpensOrFallsBackToSilentWithWorkingSources) {
  Audio& a = audio(AudioMode::Device);
  // Either a real device or the silent fallback passes, so the test does not depend on sound
  // hardware.
  EXPECT_NE(a.mode(), AudioMode::Loopback);
  AudioSource& source = sceneWithSource(sineClip(440.0f, 5.0f));
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(a.renderLoopback(100).empty());
}

TEST_F(AudioTest, BadInputIsReportedAndNeverCrashes) {
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it must be removed before that vector goes out of
  // scope.
  engine::log::setSink([&](engine::log::Level, std::string_view line) { lines.emplace_back(line); });

  AudioSource& source = sceneWithSource(nullptr, {}, 0.0f, false);
  source.play();
  EXPECT_FALSE(source.isPlaying());

  auto badClip = sineClip(440.0f, 0.5f);
  badClip->channels = 3;
  source.clip = badClip;
  source.play();
  EXPECT_FALSE(source.isPlaying());

  source.clip = std::make_shared<engine::AudioClip>();  // empty: over at once
  source.play();
  EXPECT_FALSE(source.isPlaying());

  source.clip = sineClip(440.0f, 1.0f);
  // A pitch that is not a number must play as 1: the mix still measures 440 Hz.
  source.pitch = std::nanf("");
  source.volume = 7.0f;
  source.play();
  const auto mix = listen(0.25f);
  EXPECT_NEAR(testing_support::zeroCrossingFrequency(mix, kRate, 2, 0), 440.0f, 10.0f);
  EXPECT_TRUE(source.isPlaying());

  source.setEnabled(false);
  source.play();
  EXPECT_FALSE(source.isPlaying());
  // A negative frame count yields an empty mix.
  EXPECT_TRUE(audio().renderLoopback(-5).empty());

  engine::log::setSink({});
  EXPECT_GE(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_FALSE(line.empty());
}

}  // namespace
