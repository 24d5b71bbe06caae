// The second campaign's six missions hold everything their controller looks
// up, fly the hangar's choice, and with nobody at the controls are lost when
// the countdown runs out, the failure panel showing 4 s later.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/aircraft/aircraft_spec.h"
#include "content/missions/second_campaign.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "kit/motion_blur_effect.h"
#include "kit/radar_display.h"
#include "kit/projectile_launcher.h"  // before the controllers, whose handles need it whole
#include "game/aircraft/booster.h"
#include "game/aircraft/engine_controller.h"
#include "game/aircraft/fire_controller1.h"
#include "game/aircraft/flight_on_hit.h"
#include "game/aircraft/jet_controller.h"
#include "game/hangar/heliselector.h"
#include "game/hud/boresight.h"
#include "game/hud/camera_switch.h"
#include "game/hud/hud_control_names.h"
#include "game/hud/radial_slider.h"
#include "game/missions/command_sounds.h"
#include "game/missions/gui.h"
#include "game/missions/hit_points.h"
#include "game/missions/timer.h"
#include "game/shell/pref_keys.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"
#include "support/pointer_input.h"

namespace {

using engine::GameObject;

class SecondCampaign : public testing_support::EngineFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    prefs_ = &testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
  }
  void TearDown() override {
    game::gui1::p = game::gui1::MFail = game::gui1::MComp = false;
    game::JetController::Landed = false;
  }
  void destroyAll(const char* tag) {
    for (GameObject* o : scene().findAllWithTag(tag)) scene().destroy(*o);
  }

  const content::FreeFlightMission& mission() const { return content::secondCampaign()[GetParam()]; }
  void start() { ASSERT_TRUE(eng().loadSceneNow(mission().scene)); step(); }
  GameObject& controller() { return *scene().find("GameController"); }

  engine::PrefsStore* prefs_ = nullptr;
};

TEST_P(SecondCampaign, HoldsEverythingItsControllerLooksUp) {
  start();
  SCOPED_TRACE(mission().scene);
  ASSERT_NE(scene().find("GameController"), nullptr);
  GameObject& c = controller();
  auto* mission1 = c.getComponent<game::gui1>();
  ASSERT_NE(mission1, nullptr);
  EXPECT_EQ(mission1->guidedMissileNum, mission().guidedMissiles);
  ASSERT_NE(c.getComponent<game::Timer>(), nullptr);
  EXPECT_FLOAT_EQ(c.getComponent<game::Timer>()->gameTime, mission().gameTime);
  EXPECT_NE(c.getComponent<game::CameraSwitch>(), nullptr);
  EXPECT_NE(c.getComponent<game::FireController1>(), nullptr);
  auto* boost = c.getComponent<game::Booster1>();
  ASSERT_NE(boost, nullptr);
  EXPECT_TRUE(boost->mb1 && boost->BoosterBundle && boost->BoosterImage && boost->BoosterSound);
  EXPECT_TRUE(mission1->MC && mission1->MF && mission1->PauseMenu && mission1->TopBar && mission1->GMissileBundle);
  EXPECT_TRUE(mission1->GuidedMissile) << "the launcher tagged \"guided\" is found on the flying jet";

  auto tagged = [&](const char* tag) { return scene().findAllWithTag(tag).size(); };
  EXPECT_EQ(tagged("Player"), 1u);
  EXPECT_EQ(tagged("EnemyJet"), static_cast<std::size_t>(mission().enemyJets));
  EXPECT_GE(tagged("EnemyBase"), 1u);
  EXPECT_EQ(tagged("MissionComplete"), 1u);
  EXPECT_EQ(tagged("guided"), 1u);
  ASSERT_EQ(tagged("cva"), 1u);
  auto* radio = game::CommandSounds::find(scene());
  ASSERT_NE(radio, nullptr);
  for (const auto& clip : {radio->TargtDestroyed, radio->MissionAccomplished, radio->MissionFail, radio->TargetEscaped,
                           radio->tensecRemaining, radio->oneMinLeft, radio->ThirtySecleft, radio->NiceShot,
                           radio->OnetrgtRemaining, radio->ClearupMind})
    EXPECT_TRUE(clip);

  bool runway = false;
  for (auto* box : scene().findComponents<engine::BoxCollider>()) runway = runway || box->effectiveTag() == "runway";
  EXPECT_TRUE(runway);

  // One aircraft per catalogue entry, only the chosen one awake, each ready to fly.
  auto* selector = c.getComponent<game::heliselector>();
  ASSERT_NE(selector, nullptr);
  ASSERT_EQ(selector->helis.size(), static_cast<std::size_t>(content::kAircraftCatalogueSize));
  for (std::size_t i = 0; i < selector->helis.size(); ++i) {
    GameObject* jet = selector->helis[i].get();
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(jet->activeSelf(), i == 0u) << i;
    EXPECT_TRUE(jet->getComponent<game::JetController>() && jet->getComponent<game::FlightOnHit1>() &&
                jet->getComponent<game::HitPoints>())
        << i;
  }
}

TEST_P(SecondCampaign, WithNoInputTheCountdownRunsOutAndTheFailurePanelShowsFourSecondsLater) {
  start();
  SCOPED_TRACE(mission().scene);
  auto& clock = *controller().getComponent<game::Timer>();
  auto& rules = *controller().getComponent<game::gui1>();
  constexpr float kBigStep = 0.25f;
  while (clock.RemainingTime > 0.0f && eng().time().time < mission().gameTime + 10.0) step(1, kBigStep);
  EXPECT_LE(clock.RemainingTime, 0.0f);
  step(1, kBigStep);
  EXPECT_TRUE(game::gui1::MFail);
  EXPECT_FALSE(game::gui1::MComp);
  EXPECT_FALSE(rules.MF->activeSelf()) << "the panel waits for the failure callout";
  // Steps, not game time: the panel stops the clock.
  step(14, kBigStep);
  EXPECT_FALSE(rules.MF->activeSelf());
  step(3, kBigStep);
  EXPECT_TRUE(rules.MF->activeSelf());
  ASSERT_TRUE(rules.failedNote);
  EXPECT_EQ(rules.failedNote->text, "Time ran out");
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_FALSE(rules.TopBar->activeSelf());
  EXPECT_EQ(prefs_->getInt(game::keys::kCash, 0), 0) << "a lost mission pays nothing";
}

INSTANTIATE_TEST_SUITE_P(Missions, SecondCampaign, testing::Range(0, content::kSecondCampaignMissions),
                         [](const testing::TestParamInfo<int>& param) {
                           return std::string(content::secondCampaign()[param.param].scene);
                         });

class SecondCampaignChoice : public SecondCampaign {};

// A win pays the mission's cash when the completion marker's callout comes,
// 4 s on, and stores the next mission and the star as the time left.
TEST_F(SecondCampaignChoice, ShootingEveryJetDownOrInScene4dLandingAfterTheBaseIsGoneWinsAndPays) {
  struct Case {
    int mission;
    const char* destroyed;
    int cash;
  };
  for (const Case k : {Case{0, "EnemyJet", 1500}, Case{2, "EnemyJet", 5000}, Case{3, "EnemyBase", 7500}}) {
    const content::FreeFlightMission& m = content::secondCampaign()[static_cast<std::size_t>(k.mission)];
    SCOPED_TRACE(m.scene);
    prefs_->setInt(game::keys::kCash, 0);
    prefs_->setInt(game::keys::kUnlockedLevel, 1);
    ASSERT_TRUE(eng().loadSceneNow(m.scene));
    step(10);
    EXPECT_FALSE(game::gui1::MComp);
    if (k.mission == 3) {
      // Standing on the runway does not win while the base stands, whatever the jets do.
      EXPECT_TRUE(game::JetController::Landed) << "the jet starts on its wheels on the runway";
    }
    destroyAll(k.destroyed);
    step(2);
    EXPECT_TRUE(game::gui1::MComp);
    auto& rules = *controller().getComponent<game::gui1>();
    EXPECT_FALSE(rules.MC->activeSelf()) << "the panel waits for the marker's callout";
    const float left = controller().getComponent<game::Timer>()->RemainingTime;
    EXPECT_EQ(prefs_->getInt(game::keys::kUnlockedLevel, 0), k.mission + 2);
    EXPECT_NEAR(prefs_->getFloat(game::keys::starKey(k.mission + 1), -1.0f), left / m.gameTime, 0.01f);
    step(215);  // 4.3 s; frames, not game time, for the panel may stop the clock
    EXPECT_TRUE(rules.MC->activeSelf());
    EXPECT_EQ(prefs_->getInt(game::keys::kCash, 0), k.cash);
  }
}


// Whatever the jet needs wired at build time goes to the aircraft heliselector wakes.
TEST_F(SecondCampaignChoice, TheStoredAircraftFliesWithTheSightBoostAndEngineSwitchOnIt) {
  struct Case {
    int stored;
    int flown;
  };
  for (const Case k : {Case{7, 7}, Case{10, 10}, Case{11, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(k.stored);
    prefs_->setInt(game::keys::kChosenAircraft, k.stored);
    ASSERT_TRUE(eng().loadSceneNow("Scene2d"));
    step();
    GameObject& c = controller();
    GameObject* flown = c.getComponent<game::heliselector>()->helis[static_cast<std::size_t>(k.flown)].get();
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(scene().findWithTag("Player"), flown);
    step();
    EXPECT_EQ(scene().findComponent<game::Boresight>()->aircraft.get(), flown);
    EXPECT_EQ(scene().findComponent<game::EngineController>()->jc.get(), flown->getComponent<game::JetController>());
    EXPECT_EQ(c.getComponent<game::Booster1>()->Player.get(), flown);
  }
}

// The radar is drawn in screen fractions while the HUD scales with the screen,
// so on every shape it must still fall between the read-outs and the engine
// switch, clear of the key hint and the stick.
TEST_F(SecondCampaignChoice, TheRadarStaysOnScreenAndClearOfTheHudAtPhoneAndDesktopShapes) {
  ASSERT_TRUE(eng().loadSceneNow("Scene1d"));
  step();
  const auto* radar = scene().findWithTag("Player")->getComponentInChildren<kit::RadarDisplay>();
  ASSERT_NE(radar, nullptr);
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1600, 720},
                                glm::ivec2{1024, 768}, glm::ivec2{800, 600}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    platform.setScreenSize(size.x, size.y);
    const glm::vec2 screen(size);
    const float r = radar->radius * screen.y;
    // The radar's centre is measured from the top left, the HUD's rectangles from the bottom left.
    const engine::Rect disc(radar->centre.x * screen.x - r, (1.0f - radar->centre.y) * screen.y - r, 2 * r, 2 * r);
    EXPECT_TRUE(disc.x >= 0 && disc.y >= 0 && disc.xMax() <= screen.x && disc.yMax() <= screen.y);
    for (const char* name : {"Flight data", "Keys", "Joystick", game::hudcontrols::kEngineSwitch}) {
      const GameObject* o = scene().find(name);
      ASSERT_NE(o, nullptr) << name;
      const engine::Rect c = o->getComponent<engine::RectTransform>()->screenRect();
      EXPECT_FALSE(disc.x < c.xMax() && c.x < disc.xMax() && disc.y < c.yMax() && c.y < disc.yMax())
          << "the radar covers " << name;
    }
  }
}

// The enemies' arrows and squares go with the rest of the HUD as the pause
// menu opens, not 0.35 s later when the clock stops, and come back on resume.
TEST_F(SecondCampaignChoice, ThePauseHidesTheEnemyIndicatorsAtOnce) {
  ASSERT_TRUE(eng().loadSceneNow("Scene1d"));
  const auto& ui = *eng().subsystem<engine::UiSystem>();
  const auto indicatorsDrawn = [&ui] {
    int n = 0;
    for (const auto& c : ui.drawList()) n += c.objectName == "Enemy arrow" || c.objectName == "Enemy marker";
    return n;
  };
  step(2);
  ASSERT_GT(indicatorsDrawn(), 0) << "the mission's enemy jets are marked";
  auto& rules = *controller().getComponent<game::gui1>();
  rules.pause();
  step(2);
  ASSERT_EQ(eng().time().timeScale, 1.0f) << "the clock is still running";
  EXPECT_EQ(indicatorsDrawn(), 0);
  step(30);
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_EQ(indicatorsDrawn(), 0);
  rules.unpause();
  step(2);
  EXPECT_GT(indicatorsDrawn(), 0);
}

// The cockpit has its own instruments: the read-outs go, panel and all, and
// come back with the chase view.
TEST_F(SecondCampaignChoice, TheCockpitViewHidesTheReadOutsWithTheirPanel) {
  ASSERT_TRUE(eng().loadSceneNow("Scene1d"));
  step();
  const GameObject* readouts = scene().find("Flight data");
  ASSERT_NE(readouts, nullptr);
  auto* view = controller().getComponent<game::CameraSwitch>();
  ASSERT_TRUE(readouts->activeInHierarchy());
  view->CockPitView();
  step();
  EXPECT_FALSE(readouts->activeInHierarchy());
  view->CockPitView();
  step();
  EXPECT_TRUE(readouts->activeInHierarchy());
}

// The dial by the pause button: full from the start in "Scene4d", at 0 in the
// other missions, and a finger turns it.
TEST_F(SecondCampaignChoice, TheDialStartsFullInScene4dAndAFingerTurnsIt) {
  testing_support::PointerInput fingers(eng());
  auto dialLabel = [](const game::RadialSlider& d) {
    return d.gameObject().getComponentInChildren<engine::Text>()->text;
  };
  ASSERT_TRUE(eng().loadSceneNow("Scene4d"));
  step(2);
  auto* dial = scene().findComponent<game::RadialSlider>();
  ASSERT_NE(dial, nullptr);
  EXPECT_FLOAT_EQ(game::RadialSlider::RadialSliderValue, 1.0f);
  EXPECT_EQ(dialLabel(*dial), "59");

  const engine::Rect r = dial->gameObject().getComponent<engine::RectTransform>()->screenRect();
  const float turn = glm::radians(180.0f + 40.5f);  // 40.5 degrees below the left
  const glm::vec2 p = r.center() + 0.4f * r.width * glm::vec2(std::cos(turn), std::sin(turn));
  fingers.touchDown(0, p);
  step(3);
  EXPECT_NEAR(game::RadialSlider::RadialSliderValue, 40.5f / 360.0f / game::RadialSlider::kArc, 1e-3f);
  EXPECT_EQ(dialLabel(*dial), "40");
  fingers.touchUp(0, p);
  step();

  ASSERT_TRUE(eng().loadSceneNow("Scene1d"));
  step(2);
  EXPECT_EQ(game::RadialSlider::RadialSliderValue, 0.0f);
  EXPECT_EQ(dialLabel(*scene().findComponent<game::RadialSlider>()), "0");
}

// A damaged mission or stock still plays: the boost and the guided missile
// work or refuse, and shooting every jet down still shows the complete panel.
TEST_F(SecondCampaignChoice, MissingPiecesAndDamagedStockStillPlayToAWin) {
  struct Case {
    const char* what;
    const char* removed;  // a tag taken out of the scene, or null
    int stock;            // stored "boosts", "Missiles" and "guidedmissile"
  };
  for (const Case k : {Case{"no radio", "cva", 3}, Case{"no completion marker", "MissionComplete", 3},
                       Case{"stock negative", nullptr, -5}, Case{"stock huge", nullptr, 2147483647}}) {
    SCOPED_TRACE(k.what);
    for (const char* key : {game::keys::kBoosts, game::keys::kMissiles, game::keys::kGuidedMissile})
      prefs_->setInt(key, k.stock);
    ASSERT_TRUE(eng().loadSceneNow("Scene2d"));
    if (k.removed) destroyAll(k.removed);
    step(20);
    auto& rules = *controller().getComponent<game::gui1>();
    auto& boost = *controller().getComponent<game::Booster1>();
    boost.BoostStart();
    step(10);
    boost.BoostStop();
    if (boost.BoosterBundle->activeSelf()) boost.HideBoosterBundle();
    rules.FireGMissile();
    step(10);
    if (rules.GMissileBundle->activeSelf()) rules.closeGMissileBundle();
    EXPECT_EQ(eng().time().timeScale, 1.0f);

    destroyAll("EnemyJet");
    step(220);
    EXPECT_TRUE(game::gui1::MComp);
    EXPECT_TRUE(rules.MC->activeSelf());
  }
}

}  // namespace
