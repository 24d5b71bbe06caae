// The mission controllers: how a mission is won and lost, what a win stores,
// the pause and its back key, the guided-missile button and the way out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/aircraft/jet_controller.h"
#include "game/missions/command_sounds.h"
#include "game/missions/gui.h"
#include "game/missions/timer.h"
#include "game/shell/pref_keys.h"
#include "kit/path_mover.h"
#include "kit/projectile_launcher.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "engine/input/input_state.h"

namespace {

using engine::GameObject;
using game::gui;
using game::gui1;

// Builds whole missions out of tagged objects and plays them to a win, a loss or a pause under
// either controller, gui or gui1. A test changes the scene, steps so that the controller notices,
// and reads the outcome from the static flags, the panels, the stored prefs and the time scale.
// This radio sits on the object tagged "cva" and counts the callouts. It passes MissionComplete on
// to the base, because that is where the second campaign's cash is paid.
class CountingRadio : public game::CommandSounds {
 public:
  void targetEscapd() override { ++escaped; }
  void MissionFailed() override { ++failed; }
  void MissionComplete() override {
    ++completed;
    CommandSounds::MissionComplete();
  }
  int escaped = 0, failed = 0, completed = 0;
};

// Holds the mission description and pointers into the scene built last. build stores the
// description, loads the scene by name and runs one frame; populate fills the scene during that
// load and sets the pointers again.
class MissionControllerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    eng().addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    eng().setInputSource(&keys);
  }
  void TearDown() override {
    // The flags and Landed are static and outlive the scene, so a mission won, lost or paused here
    // would carry over into the next test.
    gui::p = gui::MFail = gui::MComp = false;
    gui1::p = gui1::MFail = gui1::MComp = false;
    game::JetController::Landed = false;
  }

  struct Mission {
    int enemies = 1;
    float gameTime = 100.0f;
    bool marker = false;
    std::vector<glm::vec3> path;  // the "Mover" path; empty: it stays
  };

  // A mission scene with the parts the controller needs; C is gui or gui1.
  // Mission names are fixed (the rules go by them), so each name's builder is
  // registered once and reads the mission to build from the fixture.
  template <class C>
  C& build(const std::string& name, const Mission& m = {}) {
    // Has to be stored before the load, since the registered builder reads the mission from the
    // fixture and not from this call's arguments.
    mission_ = m;
    // The builder is registered with the C of the first call for a name. A test must therefore
    // keep to one controller type per name, or the static_cast below would be wrong; names ending
    // in d go with gui1 and the others with gui.
    if (eng().catalogue().indexOf(name) < 0)
      eng().catalogue().add(name, [this](engine::Scene& s) { controller_ = &populate<C>(s); });
    eng().loadSceneNow(name);
    step();
    return *static_cast<C*>(controller_);
  }
  template <class C>
  C& populate(engine::Scene& s) {
    const Mission& m = mission_;
    GameObject& cva = s.createObject("Command");
    cva.setTag("cva");
    cva.addComponent<engine::AudioSource>().playOnAwake = false;
    radio = &cva.addComponent<CountingRadio>();
    jet = &s.createObject("jet");
    jet->setTag("Player");
    for (int i = 0; i < m.enemies; ++i) s.createObject("enemy").setTag("EnemyJet");
    s.createObject("base").setTag("EnemyBase");
    GameObject& mover = s.createObject("carrier");
    mover.setTag("Mover");
    path = &mover.addComponent<kit::PathMover>();
    path->waypoints = m.path;
    path->speed = 100.0f;
    GameObject& guided = s.createObject("guided");
    guided.setTag("guided");
    guidedLauncher = &guided.addComponent<kit::ProjectileLauncher>();
    // With no interval of its own the launcher does not hold back a shot, so the wait measured in
    // the button test is the controller's.
    guidedLauncher->fireInterval = 0.0f;
    if (m.marker) s.createObject("marker").setTag("MissionComplete");
    GameObject& controller = s.createObject("Controller");
    timer = &controller.addComponent<game::Timer>();
    timer->gameTime = m.gameTime;
    C& made = controller.addComponent<C>();
    made.MC = s.createObject("MC");
    made.MF = s.createObject("MF");
    made.failedNote = s.createObject("MF note").addComponent<engine::Text>();
    made.PauseMenu = s.createObject("PauseMenu");
    made.TopBar = s.createObject("TopBar");
    made.MissileBundle = s.createObject("MissileBundle");
    made.GMissileBundle = s.createObject("GMissileBundle");
    made.BoosterBundle = s.createObject("BoosterBundle");
    made.finalCam = s.createObject("finalCam");
    // TopBar is left out because it is shown during play; the tests check that it goes away on a
    // win and is there after a pause.
    for (const auto* panel : {&made.MC, &made.MF, &made.PauseMenu, &made.MissileBundle, &made.GMissileBundle,
                              &made.BoosterBundle, &made.finalCam})
      (*panel)->setActive(false);
    return made;
  }
  // Objects by name, shown or not.
  GameObject* named(const std::string& name) {
    for (const auto& o : scene().objects())
      if (o->name() == name) return o.get();
    return nullptr;
  }
  void pressEscape() {
    keys.next([](engine::InputState& in) { in.setKey(engine::Key::Escape, true); });
    step();
    // The release needs a frame of its own: with the key still held, the next call would bring no
    // new press.
    keys.next([](engine::InputState& in) { in.setKey(engine::Key::Escape, false); });
    step();
  }
  void killEnemies(const char* tag = "EnemyJet") {
    for (GameObject* e : scene().findAllWithTag(tag)) scene().destroy(*e);
    step();
  }

  testing_support::FrameInput keys;
  Mission mission_;
  game::MissionController* controller_ = nullptr;
  engine::PrefsStore* prefs = nullptr;
  CountingRadio* radio = nullptr;
  GameObject* jet = nullptr;
  kit::PathMover* path = nullptr;
  kit::ProjectileLauncher* guidedLauncher = nullptr;
  game::Timer* timer = nullptr;
};

TEST_F(MissionControllerTest, AWinWaitsForAnOpenResupplyPanel) {
  for (const char* panel : {"MissileBundle", "GMissileBundle", "BoosterBundle"}) {
    auto& c = build<gui>("Scene2");
    GameObject* open = named(panel);
    open->setActive(true);
    // No enemy is left from here on, so only the open panel holds the win back. It stays out for
    // four frames and comes in the first one after the panel closes.
    killEnemies();
    step(3);
    EXPECT_FALSE(gui::MComp) << panel;
    open->setActive(false);
    step();
    EXPECT_TRUE(gui::MComp) << panel;
    EXPECT_TRUE(c.MC->activeSelf()) << panel;
    EXPECT_FALSE(c.TopBar->activeSelf()) << panel;
  }
}

TEST_F(MissionControllerTest, AWinRaisesTheUnlockedLevelButNeverLowersItAndAlwaysOverwritesTheStar) {
  struct Case {
    int unlockedBefore, unlockedAfter;
  };
  // Winning mission 3 unlocks level 4: a stored 1 or 3 rises to 4, and a stored 5 stays.
  for (const Case c : {Case{1, 4}, Case{3, 4}, Case{5, 5}}) {
    prefs->setInt(game::keys::kUnlockedLevel, c.unlockedBefore);
    prefs->setFloat("star3", 0.99f);
    build<gui>("Scene3", {.gameTime = 100.0f});
    // 20 of 100 s are used, so the star is the share left, 80 / 100 = 0.8, and replaces the better
    // 0.99.
    run(20.0);
    killEnemies();
    EXPECT_EQ(prefs->getInt(game::keys::kUnlockedLevel, 0), c.unlockedAfter);
    EXPECT_NEAR(prefs->getFloat("star3", 0.0f), 0.8f, 0.01f);  // lower than before, still written
  }
}

TEST_F(MissionControllerTest, AMissionWithoutATimeAllowanceKeepsItsOldStar) {
  prefs->setFloat("star1", 0.5f);
  // With an allowance of 0 the share of time left would be a division by zero, so the star is not
  // written; the win still unlocks level 2.
  build<gui>("Scene1", {.gameTime = 0.0f});
  killEnemies();
  EXPECT_TRUE(gui::MComp);
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockedLevel, 0), 2);
  const float star = prefs->getFloat("star1", -1.0f);
  EXPECT_TRUE(std::isfinite(star));
  EXPECT_FLOAT_EQ(star, 0.5f);
}

TEST_F(MissionControllerTest, WithAMarkerTheCompletionCameraRunsFourSecondsBeforeThePanel) {
  auto& c = build<gui>("Scene1", {.marker = true});
  killEnemies();
  EXPECT_TRUE(c.finalCam->activeSelf());
  EXPECT_FALSE(c.MC->activeSelf());
  // 210 frames of 0.02 s are 4.2 s, just past the camera's four seconds.
  step(210);  // 4 s, then the clock stops
  EXPECT_TRUE(c.MC->activeSelf());
  EXPECT_FALSE(c.finalCam->activeSelf());
  EXPECT_EQ(radio->completed, 1);
  EXPECT_EQ(eng().time().timeScale, 0.0f);
}

TEST_F(MissionControllerTest, TheTargetEscapesWhenThePathReachesItsEndPointExactly) {
  auto& c = build<gui>("Scene1", {.path = {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}}});
  c.EndPoint = 2;
  // Each leg of 10 at speed 100 takes 0.1 s or 5 frames, so 25 frames are more than the path needs
  // to get to the end point.
  step(25);
  EXPECT_TRUE(gui::MFail);
  EXPECT_TRUE(c.MF->activeSelf());
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_EQ(radio->escaped, 1);
  EXPECT_EQ(c.failedNote->text, "The target got away");
  // The time scale is 0 by now, so a delay on the game clock would never run out; the callout has
  // to be timed in real time.
  step(110);  // 2.1 s of real time with the clock stopped
  EXPECT_EQ(radio->failed, 1);
}

// The failure panel says why: a jet shot down is not a target that got away.
TEST_F(MissionControllerTest, LosingTheJetFailsEitherCampaignAndThePanelSaysSo) {
  const auto lose = [this](game::MissionController& c) {
    // jet is set again by each build, so the lambda destroys the jet of the mission it was just
    // given.
    scene().destroy(*jet);
    step(2);
    EXPECT_TRUE(gui::MFail || gui1::MFail);
    EXPECT_EQ(c.failedNote->text, "Your jet went down");
  };
  lose(build<gui>("Scene1"));
  lose(build<gui1>("Scene2d"));
}

TEST_F(MissionControllerTest, APathThatPassesItsEndPointWhileTheTestIsBlockedNoLongerFails) {
  auto& c = build<gui>("Scene1", {.path = {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}}});
  c.EndPoint = 1;
  c.MissileBundle->setActive(true);  // blocks the test
  run(0.3);
  // Makes sure the path really went past the end point while the panel was open; otherwise the
  // final check would prove nothing.
  ASSERT_GT(path->waypointsReached(), 1);
  // The end point is tested for equality. The count is already above 1 when the test resumes, so
  // it can no longer match and the mission goes on.
  c.MissileBundle->setActive(false);
  run(0.5);
  EXPECT_FALSE(gui::MFail);
}

TEST_F(MissionControllerTest, EscapeWhileTheClockIsStillRunningOutDoesNothing) {
  auto& c = build<gui>("Scene1");
  pressEscape();
  EXPECT_TRUE(gui::p);
  EXPECT_TRUE(c.PauseMenu->activeSelf());
  // The press took two frames and these are five more: 0.14 s, well short of the 0.35 s after
  // which the clock stops. The next Escape falls into that gap and must not resume.
  step(5);
  EXPECT_EQ(eng().time().timeScale, 1.0f);  // 0.35 s pass before the clock stops
  pressEscape();
  EXPECT_TRUE(gui::p);
  // Now 24 frames or 0.48 s have passed since the first press, so the clock has stopped and Escape
  // works again.
  step(15);
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  pressEscape();
  EXPECT_FALSE(gui::p);
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  EXPECT_FALSE(c.PauseMenu->activeSelf());
  EXPECT_TRUE(c.TopBar->activeSelf());
}

TEST_F(MissionControllerTest, NextStoresTheFollowingMissionExceptAfterTheLast) {
  struct Case {
    const char* scene;
    const char* level;
  };
  for (const Case c : {Case{"Scene2", "Scene3"}, Case{"Scene6", "unchanged"}, Case{"Scene5d", "Scene6d"},
                       Case{"Scene6d", "unchanged"}}) {
    // A known value put in first shows whether next wrote anything; after the last mission of
    // either campaign it must still be there.
    prefs->setString(game::keys::kLevel, "unchanged");
    const bool second = std::string(c.scene).back() == 'd';
    // The two branches give unrelated reference types, so one is cast to the common base for the
    // conditional to compile.
    game::MissionController& controller =
        second ? static_cast<game::MissionController&>(build<gui1>(c.scene)) : build<gui>(c.scene);
    // Stands for the stopped clock behind a result panel. next must set it back to 1, or the
    // following scene would start frozen.
    eng().setTimeScale(0.0f);
    controller.next();
    EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), c.level) << c.scene;
    EXPECT_EQ(eng().time().timeScale, 1.0f) << c.scene;
  }
}

TEST_F(MissionControllerTest, TheGuidedMissileButtonFiresOnceInOneAndAHalfSeconds) {
  prefs->setInt(game::keys::kGuidedMissile, 3);
  auto& c = build<gui>("Scene1");
  run(2.0);
  c.FireGMissile();
  // The second press comes in the same frame and is ignored, so the stock goes from 3 to 2 and not
  // to 1. After 1.6 s, more than the 1.5 s wait, the third press counts, and the launcher and the
  // store agree on 1.
  c.FireGMissile();
  EXPECT_EQ(prefs->getInt(game::keys::kGuidedMissile, 0), 2);
  run(1.6);
  c.FireGMissile();
  EXPECT_EQ(prefs->getInt(game::keys::kGuidedMissile, 0), 1);
  EXPECT_EQ(guidedLauncher->ammunition, 1);
}

// A damaged guided-missile stock: a negative one loads none, fires none and
// is left as it is; a huge one loads in full and a shot takes one from it.
TEST_F(MissionControllerTest, ANegativeOrHugeGuidedStockNeitherWrapsNorFiresWhatIsNotThere) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  struct Case {
    const char* scene;
    bool second;
    int stored, loaded, afterPress;
  };
  for (const Case c : {Case{"Scene1", false, -5, 0, -5}, Case{"Scene2d", true, -5, 0, -5},
                       Case{"Scene1", false, kHuge, kHuge, kHuge - 1}, Case{"Scene2d", true, kHuge, kHuge, kHuge - 1}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.stored));
    prefs->setInt(game::keys::kGuidedMissile, c.stored);
    game::MissionController* controller =
        c.second ? static_cast<game::MissionController*>(&build<gui1>(c.scene)) : &build<gui>(c.scene);
    EXPECT_EQ(guidedLauncher->ammunition, c.loaded);
    run(2.0);
    controller->FireGMissile();
    // A press with nothing to fire can open the resupply panel. It is closed before the checks, so
    // they also cover what closing does to the stock.
    if (controller->GMissileBundle->activeSelf()) controller->closeGMissileBundle();
    EXPECT_GE(guidedLauncher->ammunition, 0);
    EXPECT_EQ(prefs->getInt(game::keys::kGuidedMissile, 0), c.afterPress);
    // The time scale outlives the scene, so it is set back before the next case needs a running
    // clock.
    eng().setTimeScale(1.0f);
  }
}

TEST_F(MissionControllerTest, TheSecondCampaignFailsFourSecondsAfterTheTimeRunsOut) {
  auto& c = build<gui1>("Scene2d", {.gameTime = 3.0f});
  run(3.1);
  EXPECT_TRUE(gui1::MFail);
  EXPECT_EQ(c.failedNote->text, "Time ran out");
  EXPECT_FALSE(c.MF->activeSelf());  // the panel, callout and clock stop come together, later
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  // 205 frames are 4.1 s. Until then the flag and the note are set but the panel is hidden and the
  // clock runs.
  step(205);
  EXPECT_TRUE(c.MF->activeSelf());
  EXPECT_EQ(radio->failed, 1);
  EXPECT_EQ(eng().time().timeScale, 0.0f);
}

TEST_F(MissionControllerTest, TheLandingMissionIsWonWithTheBaseGoneAndTheJetStoppedOnTheGround) {
  auto& c = build<gui1>("Scene4d", {.enemies = 1, .marker = true});
  // The component is disabled so that its own updates leave the jet alone, and Landed holds what
  // the test sets.
  c.Player->addComponent<game::JetController>().setEnabled(false);
  step();
  killEnemies("EnemyBase");
  step(3);
  EXPECT_FALSE(gui1::MComp);  // an enemy jet is still flying, and the jet is not down
  // The win follows although the enemy jet is still there: in this mission the base and the
  // landing decide, and neither is enough alone.
  game::JetController::Landed = true;
  step();
  EXPECT_TRUE(gui1::MComp);
  // Read after the win but before the reward, which comes with the completion callout once the
  // camera's four seconds are over.
  const int cashBefore = prefs->getInt(game::keys::kCash, 0);
  step(210);
  EXPECT_EQ(prefs->getInt(game::keys::kCash, 0), cashBefore + 7500);
  EXPECT_EQ(prefs->getInt(game::keys::kUnlockedLevel, 0), 5);
}

TEST_F(MissionControllerTest, AMissionMissingItsRadioMoverAndLauncherStillRuns) {
  load("Scene1", [](engine::Scene& s) {
    s.createObject("jet").setTag("Player");
    s.createObject("enemy").setTag("EnemyJet");
    GameObject& controller = s.createObject("Controller");
    controller.addComponent<game::Timer>();
    auto& c = controller.addComponent<gui>();
    // Called while the scene is still being built, before the controller has had a frame and with
    // no launcher to fire. The panel references are left unset too, and the mission must still be
    // winnable.
    c.FireGMissile();
  });
  run(1.0);
  killEnemies();
  EXPECT_TRUE(gui::MComp);
}

}  // namespace
