// The first campaign's missions: each holds everything its controller looks
// up, wakes the chosen aircraft, and left alone is lost when the target
// escapes at the end of the path. Damaged content or saves never crash it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "content/missions/first_campaign.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/fire_controller.h"
#include "game/hangar/heliselector.h"
#include "game/hud/camera_switch.h"
#include "game/missions/command_sounds.h"
#include "game/missions/gui.h"
#include "game/missions/timer.h"
#include "game/missions/turretfire.h"
#include "game/shell/pref_keys.h"
#include "kit/path_mover.h"
#include "kit/radar_display.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using content::FirstMission;

class FirstCampaign : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &testing_support::addGameSubsystems(eng());
  }
  void TearDown() override { game::gui::p = game::gui::MFail = game::gui::MComp = false; }

  // Builds the mission; `damage` may remove parts of it before its first frame.
  void start(const FirstMission& m, const std::function<void(engine::Scene&)>& damage = {}) {
    load(m.scene, [&m, damage](engine::Scene& s) {
      content::buildFirstMission(s, m);
      if (damage) damage(s);
    });
    step();
  }
  game::gui& controller() {
    GameObject* o = scene().find("GameController");
    if (!o || !o->getComponent<game::gui>()) throw std::runtime_error("no mission controller");
    return *o->getComponent<game::gui>();
  }
  // Steps with no input until the mission is decided or well past its time.
  void flyAlone(const FirstMission& m) {
    const int frames = static_cast<int>(m.gameTime / 0.05f) + 200;
    for (int i = 0; i < frames && !game::gui::MFail && !game::gui::MComp; ++i) step(1, 0.05f);
  }

  engine::PrefsStore* prefs = nullptr;
};

class EachMission : public FirstCampaign, public testing::WithParamInterface<int> {
 protected:
  const FirstMission& mission() const { return content::firstCampaign()[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(EachMission, HoldsWhatItsControllerLooksUp) {
  const FirstMission& m = mission();
  start(m);
  game::gui& gui = controller();
  GameObject& ctl = gui.gameObject();
  ASSERT_NE(ctl.getComponent<game::Timer>(), nullptr);
  EXPECT_FLOAT_EQ(ctl.getComponent<game::Timer>()->gameTime, m.gameTime);
  EXPECT_NE(ctl.getComponent<game::CameraSwitch>(), nullptr);
  EXPECT_NE(ctl.getComponent<game::FireController>(), nullptr);
  EXPECT_NE(ctl.getComponent<game::Booster>(), nullptr);

  // The path's end is where the target escapes.
  GameObject* mover = scene().findWithTag("Mover");
  ASSERT_NE(mover, nullptr);
  auto* path = mover->getComponent<kit::PathMover>();
  ASSERT_NE(path, nullptr);
  EXPECT_FALSE(path->loop);
  EXPECT_EQ(gui.EndPoint, static_cast<int>(path->waypoints.size()));

  // One of the eleven aircraft flies, inside the carrier, with its launchers and radar.
  auto* helis = ctl.getComponent<game::heliselector>();
  ASSERT_NE(helis, nullptr);
  ASSERT_EQ(helis->helis.size(), static_cast<std::size_t>(game::keys::kAircraftCount));
  const auto players = scene().findAllWithTag("Player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players.front(), helis->helis[0].get());
  EXPECT_TRUE(players.front()->transform().isChildOf(mover->transform()));
  for (const char* tag : {"gunl", "missilel", "guided"}) {
    GameObject* weapon = scene().findWithTag(tag);
    ASSERT_NE(weapon, nullptr) << tag;
    EXPECT_TRUE(weapon->transform().isChildOf(players.front()->transform())) << tag;
  }
  EXPECT_EQ(gui.GuidedMissile.get(), scene().findWithTag("guided")->getComponent<kit::ProjectileLauncher>());
  EXPECT_NE(players.front()->getComponent<kit::RadarDisplay>(), nullptr);

  EXPECT_EQ(scene().findAllWithTag("EnemyJet").size(), m.enemyLeads.size());
  EXPECT_NE(scene().findWithTag("MissionComplete"), nullptr);
  EXPECT_NE(scene().findWithTag("Crosshair"), nullptr);
  EXPECT_NE(scene().find("Crosshair camera"), nullptr);
  ASSERT_TRUE(gui.finalCam);
  EXPECT_FALSE(gui.finalCam->activeSelf());

  game::CommandSounds* radio = game::CommandSounds::find(scene());
  ASSERT_NE(radio, nullptr);
  for (const auto& clip : {radio->TargtDestroyed, radio->MissionAccomplished, radio->MissionFail, radio->TargetEscaped,
                           radio->tensecRemaining, radio->oneMinLeft, radio->ThirtySecleft, radio->NiceShot,
                           radio->OnetrgtRemaining, radio->ClearupMind})
    EXPECT_TRUE(clip);

  // Every panel and read-out is wired, the panels hidden.
  for (const auto* panel : {&gui.MC, &gui.MF, &gui.PauseMenu, &gui.GMissileBundle, &gui.MissileBundle, &gui.BoosterBundle}) {
    ASSERT_TRUE(*panel);
    EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
  }
  EXPECT_TRUE(gui.TopBar && gui.TopBar->activeSelf());
  EXPECT_TRUE(gui.speedText && gui.AltitudeText && gui.Lmissile && gui.Rmissile && gui.GuidedFire && gui.Filler);
}

TEST_P(EachMission, LeftAloneTheTargetEscapesAtTheEndOfThePath) {
  const FirstMission& m = mission();
  start(m);
  // Halfway the enemies are still ahead at about their leads (their lines
  // swing about the path, so they fly faster to keep up), their tail guns
  // silent: nobody has fired on them.
  for (int i = 0; i < static_cast<int>(m.gameTime / 2.0f / 0.05f); ++i) step(1, 0.05f);
  const GameObject* player = scene().findWithTag("Player");
  ASSERT_NE(player, nullptr) << "shot down with no input";
  const auto [nearest, farthest] = std::minmax_element(m.enemyLeads.begin(), m.enemyLeads.end());
  const auto enemies = scene().findAllWithTag("EnemyJet");
  ASSERT_EQ(enemies.size(), m.enemyLeads.size());
  for (const GameObject* enemy : enemies) {
    const float d = glm::distance(enemy->transform().position(), player->transform().position());
    EXPECT_GT(d, 0.5f * *nearest) << enemy->name();
    EXPECT_LT(d, 1.3f * *farthest + 2.0f * m.enemySwing + 60.0f) << enemy->name();
    const auto* gun = enemy->getComponentInChildren<game::Turretfire>(true);
    ASSERT_NE(gun, nullptr) << enemy->name() << " has no tail gun";
    EXPECT_FALSE(gun->enabled()) << enemy->name();
  }
  flyAlone(m);
  EXPECT_TRUE(game::gui::MFail);
  EXPECT_FALSE(game::gui::MComp);
  const auto* path = scene().findWithTag("Mover")->getComponent<kit::PathMover>();
  EXPECT_EQ(path->waypointsReached(), controller().EndPoint);
  EXPECT_TRUE(controller().MF->activeSelf());
  EXPECT_FALSE(controller().TopBar->activeSelf());
  // The path is as long as the clock: it ends within a second of the time running out.
  EXPECT_LE(controller().gameObject().getComponent<game::Timer>()->RemainingTime, 1.0f);
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockedLevel, 1), 1) << "a loss unlocks nothing";
}

// Each mission is a harder fight than the one before: enemies whose lines
// swing wider and whose guns answer harder. The clock and the enemy count are
// what the briefing tells the player, where it tells them.
TEST(FirstCampaignTable, RisesFromTheFirstMissionToTheLastAndKeepsTheBriefingsWord) {
  const auto& missions = content::firstCampaign();
  ASSERT_EQ(missions.size(), 6u);
  for (std::size_t i = 1; i < missions.size(); ++i) {
    const FirstMission &before = missions[i - 1], &m = missions[i];
    SCOPED_TRACE(m.scene);
    EXPECT_EQ(m.difficulty, before.difficulty + 1);
    EXPECT_GT(m.enemySwing, before.enemySwing);
    EXPECT_GE(static_cast<float>(m.enemyGunDamage) / m.enemyGunDelay,
              static_cast<float>(before.enemyGunDamage) / before.enemyGunDelay);
  }
  EXPECT_GT(missions.back().enemyLeads.size(), missions.front().enemyLeads.size());
  struct Briefed {
    std::size_t mission;
    float seconds;  // 0: the briefing names no time
    std::size_t jets;
  };
  for (const Briefed b : {Briefed{0, 120.0f, 1}, Briefed{1, 0.0f, 2}, Briefed{2, 100.0f, 1}, Briefed{3, 100.0f, 2}}) {
    const FirstMission& m = missions[b.mission];
    SCOPED_TRACE(m.scene);
    if (b.seconds > 0.0f) {
      EXPECT_FLOAT_EQ(m.gameTime, b.seconds);
    }
    EXPECT_EQ(m.enemyLeads.size(), b.jets);
  }
}

INSTANTIATE_TEST_SUITE_P(Missions, EachMission, testing::Range(0, 6), [](const testing::TestParamInfo<int>& mission) {
  return std::string(content::firstCampaign()[static_cast<std::size_t>(mission.param)].scene);
});

TEST_F(FirstCampaign, TheStoredAircraftFliesAndAnUnknownOneFallsBackToTheFirst) {
  const FirstMission& m = content::firstCampaign().front();
  struct Case {
    int stored;
    int flies;
    bool warns;
  };
  for (const Case c : {Case{4, 4, false}, Case{10, 10, false}, Case{11, 0, true}, Case{-3, 0, true}}) {
    SCOPED_TRACE(c.stored);
    prefs->setInt(game::keys::kChosenAircraft, c.stored);
    testing_support::WarnCapture warnings;
    start(m);
    auto* helis = controller().gameObject().getComponent<game::heliselector>();
    const auto players = scene().findAllWithTag("Player");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players.front(), helis->helis[static_cast<std::size_t>(c.flies)].get());
    const bool warned = std::any_of(warnings.lines().begin(), warnings.lines().end(),
                                    [](const std::string& l) { return l.find("helinum") != std::string::npos; });
    EXPECT_EQ(warned, c.warns);
    // The weapons the HUD fires are the flying jet's.
    EXPECT_TRUE(scene().findWithTag("guided")->transform().isChildOf(players.front()->transform()));
  }
}

TEST_F(FirstCampaign, TheHudButtonsReachTheController) {
  const FirstMission& m = content::firstCampaign().front();
  start(m);
  game::gui& gui = controller();
  auto click = [&](const char* name) {
    GameObject* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* button = o->getComponent<engine::Button>();
    ASSERT_TRUE(button && button->onClick) << name;
    button->onClick();
  };
  click("Pause button");
  EXPECT_TRUE(game::gui::p);
  EXPECT_TRUE(gui.PauseMenu->activeSelf());
  EXPECT_FALSE(gui.TopBar->activeSelf());
  step(20);
  EXPECT_EQ(eng().time().timeScale, 0.0f);

  // Only the mission is listed here: the map button's unknown scene logs and the mission stays.
  {
    testing_support::WarnCapture warnings;
    click("Pause map");
    step(2);
    EXPECT_EQ(scene().name(), m.scene);
    EXPECT_FALSE(warnings.lines().empty());
  }
  click("Resume button");
  EXPECT_FALSE(game::gui::p);
  EXPECT_FALSE(gui.PauseMenu->activeSelf());
  EXPECT_TRUE(gui.TopBar->activeSelf());
  EXPECT_EQ(eng().time().timeScale, 1.0f);
}

TEST_F(FirstCampaign, MissingPiecesAndDamagedStockNeverCrash) {
  const FirstMission& m = content::firstCampaign()[1];
  struct Case {
    const char* what;
    std::function<void(engine::Scene&)> damage;
    std::function<void()> store;
  };
  auto without = [](const char* tag) {
    return [tag](engine::Scene& s) {
      for (GameObject* o : s.findAllWithTag(tag)) s.destroy(*o);
    };
  };
  const Case cases[] = {
      {"no radio", without("cva"), {}},
      {"no mover", without("Mover"), {}},
      {"no completion marker", without("MissionComplete"), {}},
      {"stock negative",
       {},
       [&] {
         for (const char* key : {game::keys::kBoosts, game::keys::kMissiles, game::keys::kGuidedMissile})
           prefs->setInt(key, -5);
       }},
      {"stock huge",
       {},
       [&] {
         for (const char* key : {game::keys::kBoosts, game::keys::kMissiles, game::keys::kGuidedMissile})
           prefs->setInt(key, 2147483647);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.store) c.store();
    start(m, c.damage);
    step(200, 0.05f);
    EXPECT_FALSE(game::gui::MComp) << "nothing was shot down";
    // The boost and guided missile work or refuse, but the game goes on.
    auto* boost = controller().gameObject().getComponent<game::Booster>();
    boost->BoostStart();
    step(10);
    boost->BoostStop();
    if (boost->BoosterBundle->activeSelf()) boost->HideBoosterBundle();
    controller().FireGMissile();
    step(10);
    if (controller().GMissileBundle->activeSelf()) controller().closeGMissileBundle();
  }
}

}  // namespace
