// The radio: one callout on the air at a time, the guarded lines silent after
// a first-campaign mission ends, the second campaign's mission rewards, and the
// dialog hush.
#include "game/missions/command_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"
#include "game/missions/gui.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::synth::silence;
using game::CommandSounds;

class CommandSoundsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    audio = &eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    game::gui::MFail = game::gui::MComp = false;
  }
  void TearDown() override { game::gui::MFail = game::gui::MComp = false; }

  // Scene names matter here (rewards go by them); each build is a fresh load.
  void build(const std::string& sceneName) {
    load(sceneName, [this](engine::Scene& s) {
      auto& cva = s.createObject("Command");
      cva.setTag("cva");
      source = &cva.addComponent<engine::AudioSource>();
      source->playOnAwake = false;
      radio = &cva.addComponent<CommandSounds>();
      radio->TargtDestroyed = silence(1.0f);
      radio->oneMinLeft = silence(0.8f);
      radio->MissionAccomplished = silence(1.2f);
      radio->ClearupMind = silence(0.6f);
      radio->NiceShot = silence(0.7f);
    });
    step();
  }

  engine::PrefsStore* prefs = nullptr;
  engine::Audio* audio = nullptr;
  engine::AudioSource* source = nullptr;
  CommandSounds* radio = nullptr;
};

TEST_F(CommandSoundsTest, ACalloutNeverCutsIntoTheOneOnTheAir) {
  build("Scene1");
  radio->TargetDestroyed();
  ASSERT_TRUE(source->isPlaying());
  radio->OneMinuteletf();  // dropped: the first line is still playing
  step(20);                // 0.4 s
  EXPECT_TRUE(source->isPlaying());
  step(40);                // past the first line's second
  EXPECT_FALSE(source->isPlaying());
  radio->OneMinuteletf();  // the timer's next call in the window gets through
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, radio->oneMinLeft);
}

TEST_F(CommandSoundsTest, GuardedLinesStaySilentOnceAFirstCampaignMissionHasEnded) {
  struct Case {
    bool failed, completed, guardedSpeaks;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    build("Scene2d");  // the flags of the first campaign rule here too
    game::gui::MFail = c.failed;
    game::gui::MComp = c.completed;
    radio->CleaUpMindd();
    EXPECT_EQ(source->isPlaying(), c.guardedSpeaks);
    source->stop();
    radio->NicShot();  // never guarded
    EXPECT_TRUE(source->isPlaying());
  }
}

TEST_F(CommandSoundsTest, MissionCompletePaysTheSecondCampaignsRewardEveryTime) {
  struct Case {
    const char* scene;
    int reward;
  };
  for (const Case c : {Case{"Scene1d", 1500}, Case{"Scene3d", 5000}, Case{"Scene6d", 15000}, Case{"Scene3", 0},
                       Case{"combatrange", 0}}) {
    prefs->setInt(game::keys::kCash, 100);
    build(c.scene);
    radio->MissionComplete();
    radio->MissionComplete();  // paid again, although the clip is still on the air
    EXPECT_EQ(prefs->getInt(game::keys::kCash, 0), 100 + 2 * c.reward) << c.scene;
  }
}

TEST_F(CommandSoundsTest, WithoutAnAudioSourceTheRadioWarnsOnceAndStaysSilent) {
  testing_support::WarnCapture warnings;
  load("Scene1", [this](engine::Scene& s) {
    auto& cva = s.createObject("Command");
    cva.setTag("cva");
    radio = &cva.addComponent<CommandSounds>();
    radio->NiceShot = silence(0.5f);
  });
  step();
  radio->NicShot();
  radio->TargetDestroyed();
  EXPECT_EQ(warnings.lines().size(), 1u);
}

TEST_F(CommandSoundsTest, ADialogHoldsEveryGameSoundWhileItIsShown) {
  engine::GameObject* dialog = nullptr;
  load("Scene1", [&](engine::Scene& s) {
    dialog = &s.createObject("QuitDialog");
    dialog->addComponent<game::DialogSounds>();
    dialog->setActive(false);
  });
  step();
  EXPECT_FALSE(audio->paused());
  dialog->setActive(true);
  step();
  EXPECT_TRUE(audio->paused());
  dialog->setActive(false);
  step();
  EXPECT_FALSE(audio->paused());
}

}  // namespace
