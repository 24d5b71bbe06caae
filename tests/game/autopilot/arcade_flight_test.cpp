// The arcade range's pilot answers the overlay as a player does: Restart on
// the game-over screen once it has been seen a moment, Resume on the pause
// screen, and it flies through the mouse and the keys in between.
#include "game/autopilot/arcade_flight.h"

#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/core/scene.h"
#include "game/autopilot/autopilot.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "game/missions/hit_points.h"
#include "kit/flight_physics.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"

namespace {

using game::autopilot::ArcadeFlight;

// Runs the registered arcade scene with an autopilot as the engine's input source, so the pilot
// acts through the same input a player would. The tests force a state, such as a pause, a lost jet
// or a high score, then step on and read the pilot's answer from the overlay, the input and the
// scene's start time.
class ArcadeFlightTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
    std::vector<std::unique_ptr<game::autopilot::PilotBehaviour>> list;
    list.push_back(std::make_unique<ArcadeFlight>());
    pilot = std::make_unique<game::autopilot::Autopilot>(eng(), std::move(list));
    eng().setInputSource(pilot.get());
    ASSERT_TRUE(eng().loadSceneNow("arcade"));
  }
  // The pilot belongs to this class and is destroyed before the base fixture, so the engine must
  // let go of the raw pointer first.
  void TearDown() override { eng().setInputSource(nullptr); }

  // Looked up on each call, because a restart loads the scene again and a kept reference would
  // point at the old overlay.
  game::GameUI& overlay() { return *scene().findComponent<game::GameUI>(); }

  std::unique_ptr<game::autopilot::Autopilot> pilot;
};

TEST_F(ArcadeFlightTest, FliesWithTheMouseAndKeysAndResumesAPause) {
  step(10);
  EXPECT_NE(eng().input().axis("Mouse Y"), 0.0f) << "the nose is held on its way with the mouse";
  EXPECT_TRUE(eng().input().key(engine::Key::W)) << "full speed toward the first jet";

  overlay().Mode = game::GameUI::kPaused;  // Escape
  step(6);
  EXPECT_EQ(overlay().Mode, game::GameUI::kPlaying);
  EXPECT_EQ(eng().time().timeScale, 1.0f);
}

TEST_F(ArcadeFlightTest, ShotDownItLooksAtTheGameOverThenRestarts) {
  step(5);
  // A later start time is the sign that the scene was started again.
  const double firstStart = eng().time().sceneStartTime;
  engine::GameObject* jet = scene().findWithTag("Player");
  ASSERT_TRUE(jet);
  jet->getComponent<game::HitPoints>()->applyDamage(1000000, nullptr);
  step();
  ASSERT_EQ(overlay().Mode, game::GameUI::kGameOver);

  // The two runs bracket the pause: 0.2 s before its end nothing may have happened, and 0.3 s
  // after it the new game must be running.
  run(ArcadeFlight::kGameOverPause - 0.2);
  EXPECT_EQ(eng().time().sceneStartTime, firstStart) << "Restart came before the game over was seen";
  run(0.5);
  EXPECT_GT(eng().time().sceneStartTime, firstStart) << "no Restart";
  EXPECT_EQ(overlay().Mode, game::GameUI::kPlaying);
  ASSERT_TRUE(scene().findWithTag("Player"));
  step(10);
  EXPECT_NE(eng().input().axis("Mouse Y"), 0.0f) << "and it flies the new game";
  EXPECT_FALSE(pilot->finished());
}

TEST_F(ArcadeFlightTest, StopsOnceTheScoreIsEnough) {
  step(5);
  // One point short, then exactly one more: reaching kEnoughScore is enough, without going beyond
  // it.
  scene().findComponent<game::GameManager>()->AddScore(ArcadeFlight::kEnoughScore - 1);
  step(3);
  EXPECT_FALSE(pilot->finished());
  scene().findComponent<game::GameManager>()->AddScore(1);
  step(3);
  EXPECT_TRUE(pilot->finished());
  EXPECT_FALSE(eng().input().key(engine::Key::W)) << "it lets go";
}

}  // namespace
