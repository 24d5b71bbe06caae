// Every sound a fight is built with, and every explosion, plays at the
// player's stored sound volume; the launchers' own sources are not scaled
// twice (they scale each shot).
#include "content/scene_sounds.h"

#include <gtest/gtest.h>

#include "content/combat/effects.h"
#include "content/scenes.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/shell/pref_keys.h"
#include "game/shell/volume.h"
#include "kit/projectile_launcher.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"

namespace {

// Loads several scenes in turn with the sound preference at one half and compares each source's
// volume with the level recorded for it. The preference is stored before the first load and stays
// the same for every scene. An explosion is then created by hand in each scene, since it is not
// among the sources the scene was built with.
class SceneSounds : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
  }
  engine::PrefsStore* prefs = nullptr;
};

TEST_F(SceneSounds, EveryBuiltSourceAndEveryExplosionPlaysAtTheStoredSoundVolume) {
  prefs->setFloat(game::keys::kSound, 0.5f);
  for (const char* name : {"Scene1", "Scene1d", "flighttest", "combatrange", "arcade"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(eng().loadSceneNow(name));
    step();
    auto* levels = scene().findComponent<game::LevelSoundmanger>();
    ASSERT_NE(levels, nullptr);
    // The two lists run in parallel: Soun[k] is the unscaled level of Soundaudio[k], so unequal
    // lengths would make the loop below read past an end.
    ASSERT_EQ(levels->Soun.size(), levels->Soundaudio.size());
    EXPECT_GE(levels->Soundaudio.size(), 1u) << "the player's engine at least";
    for (std::size_t k = 0; k < levels->Soundaudio.size(); ++k) {
      const engine::AudioSource* source = levels->Soundaudio[k].get();
      ASSERT_NE(source, nullptr);
      // A recorded level of 0 would satisfy the product below at every setting. With a level of
      // 0.8, the source has to play at 0.4.
      EXPECT_GT(levels->Soun[k], 0.0f) << source->gameObject().name();
      EXPECT_FLOAT_EQ(source->volume, levels->Soun[k] * 0.5f) << source->gameObject().name();
    }
    for (engine::AudioSource* source : scene().findComponents<engine::AudioSource>(true))
      if (source->gameObject().getComponent<kit::ProjectileLauncher>()) {
        EXPECT_EQ(source->volume, 1.0f) << source->gameObject().name() << ": its shots take the volume";
      }

    engine::GameObject* blast = content::bigExplosion().instantiate(scene(), {0, 100, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(blast, nullptr);
    auto* boom = blast->getComponentInChildren<engine::AudioSource>(true);
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->volume, 0.5f);
  }
}

}  // namespace
