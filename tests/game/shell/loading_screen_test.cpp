// The loading screen: "level" is in place before it opens, the canopy closes
// once, the mission loads once, the bar ends at 2, and a "level" naming no
// scene sends the player back to the level select.
#include "game/shell/loading_screen.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using game::Mission;
using game::Mission2;

class LoadingScreenTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    audio = &eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    for (const char* name : {"Missions", "Scene1", "Scene6"})
      eng().catalogue().add(name, [](engine::Scene&) {});
    eng().catalogue().add("mission2", [this](engine::Scene& s) {
      levelWhenBuilt = prefs->getString(game::keys::kLevel, "<absent>");
      screen = &s.createObject("screen").addComponent<Mission2>();
      screen->ButtonClick = engine::synth::tone(engine::synth::Wave::Sine, 440.0f, 10.0f);
      screen->CanopyDownSound = engine::synth::tone(engine::synth::Wave::Sine, 220.0f, 10.0f);
      screen->bar = s.createObject("bar");
    });
  }

  // Steps until the scene changes (at most 10 s), keeping the bar's last scale.
  void runUntilSceneChanges() {
    const std::string from = scene().name();
    for (int k = 0; k < 500 && scene().name() == from; ++k) {
      if (screen && screen->bar) lastBarX = screen->bar->transform().localScale().x;
      step();
    }
  }

  engine::PrefsStore* prefs = nullptr;
  engine::Audio* audio = nullptr;
  Mission2* screen = nullptr;
  std::string levelWhenBuilt;
  float lastBarX = 0.0f;
};

TEST_F(LoadingScreenTest, AMissionButtonStoresTheLevelBeforeTheLoadingScreenOpens) {
  load("list", [](engine::Scene& s) { s.createObject("list").addComponent<Mission>(); });
  scene().findComponent<Mission>()->LoadLevel("Scene6");
  step();
  EXPECT_EQ(scene().name(), "mission2");
  EXPECT_EQ(levelWhenBuilt, "Scene6");
}

TEST_F(LoadingScreenTest, TheCanopyClosesOnceAndTheMissionLoadsOnceWithTheBarEndingAtTwo) {
  prefs->setString(game::keys::kLevel, "Scene1");
  eng().loadSceneNow("mission2");
  screen->canopyDown();
  const int voices = audio->voiceCount();
  EXPECT_EQ(voices, 2);  // the click and the canopy
  screen->canopyDown();
  EXPECT_EQ(audio->voiceCount(), voices);

  // The briefing's timer asks first; the canopy's own timer asking later must not restart it.
  screen->Load();
  const auto first = screen->asyncvar;
  ASSERT_NE(first, nullptr);
  step(5);
  EXPECT_GT(first->progress(), 0.0f);
  screen->Load();
  EXPECT_EQ(screen->asyncvar, first);
  runUntilSceneChanges();
  EXPECT_EQ(scene().name(), "Scene1");
  EXPECT_NEAR(lastBarX, 2.0f, 1e-5f);
}

TEST_F(LoadingScreenTest, TheCanopyAloneStartsTheLoadAfterItsDelay) {
  prefs->setString(game::keys::kLevel, "Scene6");
  eng().loadSceneNow("mission2");
  screen->canopyDown();
  run(2.4);
  EXPECT_EQ(screen->asyncvar, nullptr);
  run(0.2);
  EXPECT_NE(screen->asyncvar, nullptr);
}

TEST_F(LoadingScreenTest, TheFirstCampaignScreenWaitsFiveSeconds) {
  prefs->setString(game::keys::kLevel, "Scene1");
  Mission* first = nullptr;
  load("oldscreen", [&](engine::Scene& s) { first = &s.createObject("screen").addComponent<Mission>(); });
  first->canopyDown();
  run(4.9);
  EXPECT_EQ(first->asyncvar, nullptr);
  run(0.2);
  ASSERT_NE(first->asyncvar, nullptr);
  // A later Load() on this screen starts a new load: only Mission2 guards it.
  const auto firstLoad = first->asyncvar;
  first->Load();
  EXPECT_NE(first->asyncvar, firstLoad);
}

TEST_F(LoadingScreenTest, ALevelNamingNoSceneGoesBackToTheLevelSelectWithALogLine) {
  for (const char* level : {"", "Scene9", "../menu2"}) {
    prefs->setString(game::keys::kLevel, level);
    eng().loadSceneNow("mission2");
    testing_support::WarnCapture warnings;
    screen->Load();
    step();
    EXPECT_EQ(scene().name(), "Missions") << level;
    ASSERT_FALSE(warnings.lines().empty()) << level;
    EXPECT_NE(warnings.lines().back().find("names no scene"), std::string::npos) << warnings.lines().back();
  }
}

}  // namespace
