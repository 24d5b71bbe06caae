// Mission flight in a real second-campaign mission: the autopilot presses the
// boost and the guided missile only while the gauge and the rail hold one,
// so with nothing in stock the boost and guided-missile panels never open;
// a panel the game opens by itself (out of missiles) is closed at once, and
// the mission is won either way.
#include "game/autopilot/mission_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/scenes.h"
#include "engine/core/scene.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/jet_controller.h"
#include "game/autopilot/autopilot.h"
#include "game/missions/gui.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"

namespace {

class MissionFlightTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs_ = &testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
    pilot_ = std::make_unique<game::autopilot::Autopilot>(eng());
    eng().setInputSource(pilot_.get());
  }
  void TearDown() override {
    eng().setInputSource(nullptr);
    game::gui1::p = game::gui1::MFail = game::gui1::MComp = false;
    game::JetController::Landed = false;
  }

  engine::PrefsStore* prefs_ = nullptr;
  std::unique_ptr<game::autopilot::Autopilot> pilot_;
};

TEST_F(MissionFlightTest, BoostsAndFiresGuidedMissilesOnlyWhileItHasThemAndNeverStaysPaused) {
  struct Case {
    const char* what;
    bool emptyStock;
  };
  for (const Case k : {Case{"a fresh store", false}, Case{"nothing in stock", true}}) {
    SCOPED_TRACE(k.what);
    if (k.emptyStock)
      for (const char* key : {game::keys::kBoosts, game::keys::kMissiles, game::keys::kGuidedMissile})
        prefs_->setInt(key, 0);
    ASSERT_TRUE(eng().loadSceneNow("Scene2d"));
    step();
    ASSERT_NE(pilot_->flying(), nullptr);
    EXPECT_STREQ(pilot_->flying()->name(), "mission flight");
    engine::GameObject& controller = *scene().find("GameController");
    auto& rules = *controller.getComponent<game::gui1>();
    auto& boost = *controller.getComponent<game::Booster1>();
    const int guidedLoaded = rules.GuidedMissile->ammunition;
    ASSERT_GT(guidedLoaded, 0) << "the mission's own guided missile is loaded";

    bool boosted = false, guidedPanel = false, boostPanel = false;
    int paused = 0, longestPause = 0;
    for (int frame = 0; frame < 3000 && !game::gui1::MComp; ++frame) {
      step(1, 0.04f);
      boosted = boosted || boost.boost;
      guidedPanel = guidedPanel || rules.GMissileBundle->activeSelf();
      boostPanel = boostPanel || boost.BoosterBundle->activeSelf();
      paused = eng().time().timeScale == 0.0f ? paused + 1 : 0;
      longestPause = std::max(longestPause, paused);
    }
    EXPECT_TRUE(game::gui1::MComp);
    EXPECT_FALSE(game::gui1::MFail);
    EXPECT_FALSE(guidedPanel) << "the guided button was pressed with none loaded";
    EXPECT_FALSE(boostPanel) << "the boost button was pressed with no charge";
    EXPECT_LE(longestPause, 3) << "a panel kept the game paused";
    EXPECT_EQ(boosted, !k.emptyStock) << "boosts toward a far target exactly when it has charges";
    EXPECT_LT(rules.GuidedMissile->ammunition, guidedLoaded) << "a guided missile went at a jet";
  }
}

}  // namespace
