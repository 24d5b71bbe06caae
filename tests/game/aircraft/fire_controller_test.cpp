// Both fire controllers: the missile stock, the counters and icons, the rules
// that stop the triggers, the weapon switch and the out-of-missiles panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/aircraft/fire_controller.h"
#include "game/aircraft/fire_controller1.h"
#include "game/hud/camera_switch.h"
#include "game/missions/gui.h"
#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::FireController;
using game::FireController1;
using game::FireControls;
using kit::ProjectileLauncher;

// The setup a test asks for. build() stores it, writes the missile stock to the preferences and
// loads the scene, where make() turns it into a jet, launchers and one of the two fire
// controllers. Tests then press triggers or set the ammunition directly, step, and read the
// counters, icons, panel and stock. Designated initialisers must name the fields in the order
// declared here.
struct Rig {
  std::string scene = "Scene1";
  bool second = false;  // FireController1
  int gun = 8;
  int missiles = 4;
  // Extra missiles recorded in the preferences, which the controller adds to those in the
  // launcher.
  int stock = 0;
  bool enemy = true;
  // Decides only whether the jet carries the Player tag; the jet and its launchers exist either
  // way.
  bool player = true;
  bool launchers = true;
};

// Holds the engine, the preferences and pointers into the newest scene, which each build()
// replaces. The mission flags and the cockpit flag are static, so they are cleared before and
// after each test to keep one test's ending out of the next.
class FireControllerTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    game::gui::MFail = game::gui::MComp = false;
    game::CameraSwitch::c = false;
  }
  void TearDown() override {
    game::gui::MFail = game::gui::MComp = false;
    game::CameraSwitch::c = false;
  }

  // The builder reads rig_, so a scene name used again builds the new setup.
  FireControls& build(const Rig& s) {
    // Both this and the stock must be in place before the load: make() reads rig_ while the scene
    // is built, and the controller takes the stock as it starts.
    rig_ = s;
    prefs->setInt("Missiles", s.stock);
    // A name is registered once and its builder reused. The builder captures the fixture rather
    // than the Rig, so a later build under the same name does not get the old setup.
    if (eng().catalogue().indexOf(s.scene) < 0) eng().catalogue().add(s.scene, [this](engine::Scene& sc) { make(sc); });
    eng().loadSceneNow(s.scene);
    step();
    return *controls;
  }

  void make(engine::Scene& sc) {
    const Rig& s = rig_;
    GameObject& jet = sc.createObject("jet");
    if (s.player) jet.setTag("Player");
    // Cleared so that a scene without launchers leaves null here, not pointers into the scene
    // before it.
    gun = missiles = nullptr;
    if (s.launchers) {
      gun = &launcher(sc, jet, "gunl", s.gun);
      missiles = &launcher(sc, jet, "missilel", s.missiles);
    }
    if (s.enemy) sc.createObject("enemy").setTag("EnemyJet");

    GameObject& hud = sc.createObject("controller");
    if (s.second) {
      second = &hud.addComponent<FireController1>();
      // Exactly one of first and second is set. The tests branch on that to reach what only one
      // controller has, while controls covers the shared part.
      first = nullptr;
      controls = second;
    } else {
      first = &hud.addComponent<FireController>();
      second = nullptr;
      controls = first;
      first->Bullet = sc.createObject("gunIcon");
      first->Missile = sc.createObject("missileIcon");
      first->fire = sc.createObject("fireButton");
    }
    controls->bulletCounter = sc.createObject("bulletText").addComponent<engine::Text>();
    controls->MissileCounter = sc.createObject("missileText").addComponent<engine::Text>();
    controls->leftmissile = blinkingIcon(sc, "leftIcon");
    controls->Rightmissile = blinkingIcon(sc, "rightIcon");
    controls->topBar = sc.createObject("topBar");
    GameObject& panel = sc.createObject("MissileBundle");
    // Hidden from the start, so that an active panel can only mean the controller opened it.
    panel.setActive(false);
    controls->MissileBundle = panel;
  }

  static ProjectileLauncher& launcher(engine::Scene& sc, GameObject& jet, const char* tag, int ammo) {
    GameObject& o = sc.createObject(tag, &jet);
    o.setTag(tag);
    auto& l = o.addComponent<ProjectileLauncher>();
    l.projectile = combat_test::bareShot();
    // Full at the start, so the gun reads 100% until a test lowers its ammunition.
    l.ammunition = l.maxAmmunition = ammo;
    l.finite = true;
    // Short enough to empty a small launcher within a fraction of a second: five missiles take
    // about 0.25 s.
    l.fireInterval = 0.05f;
    return l;
  }
  static GameObject& blinkingIcon(engine::Scene& sc, const char* name) {
    GameObject& o = sc.createObject(name);
    auto& animator = o.addComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The parameter has to exist for the controller to set it and for blinking() to read it. The
    // state needs no clip, since only the flag is tested.
    controller->addBool("blink");
    controller->addState("Still", nullptr);
    animator.setController(controller);
    return o;
  }
  bool blinking(const engine::Ref<GameObject>& icon) const {
    return icon->getComponent<engine::Animator>()->getBool("blink");
  }
  // Presses the trigger of the missiles (the selected weapon in the first campaign).
  void pressMain() { first ? first->fireStart() : second->fireStart(); }
  // Looks at the time scale before every step, so it stops on the frame that paused. The frame
  // limit turns a pause that never comes into a failed check, not an endless loop.
  bool stepUntilPaused(int frames) {
    for (int i = 0; i < frames && eng().time().timeScale != 0.0f; ++i) step();
    return eng().time().timeScale == 0.0f;
  }
  // A result of -1 means that nothing is stored, which a stock of 0 could not tell.
  int stock() const { return prefs->getInt("Missiles", -1); }

  engine::PrefsStore* prefs = nullptr;
  Rig rig_;
  FireControls* controls = nullptr;
  FireController* first = nullptr;
  FireController1* second = nullptr;
  ProjectileLauncher* gun = nullptr;
  ProjectileLauncher* missiles = nullptr;
};

TEST_F(FireControllerTest, TheStockJoinsTheMissilesAndTheirHundredPercent) {
  for (bool twin : {false, true}) {
    // 4 loaded and 3 in stock make 7, and that sum is also the full amount the percentage is
    // measured against. One left is 14.28%, shown as 14%, while 7 of 8 gun rounds keep their
    // fraction as 87.5%.
    auto& c = build({.second = twin, .missiles = 4, .stock = 3});
    EXPECT_EQ(missiles->ammunition, 7) << twin;
    EXPECT_EQ(c.temp2, 7.0f) << twin;
    EXPECT_EQ(c.MissileCounter->text, "100%") << twin;
    missiles->ammunition = 1;
    step();
    EXPECT_EQ(c.MissileCounter->text, "14%") << "1 of 7, truncated";
    gun->ammunition = 7;
    step();
    EXPECT_EQ(c.bulletCounter->text, "87.5%") << "the gun's share as a plain decimal";
  }
}

// The gun's share in a float's general format: seven significant digits at
// most, no float noise ("71.200005"), no trailing zeros.
TEST_F(FireControllerTest, TheGunShareReadsInSevenSignificantDigits) {
  struct Case {
    int full, left;
    const char* shown;
  };
  // 33.33334 is no slip: a third as a float, times 100, is about 33.333336, which rounds up at
  // seven digits. Dividing 100 by 3 directly would show 33.33333, so the order of the arithmetic
  // matters.
  for (const Case c : {Case{125, 89, "71.2%"}, Case{3, 1, "33.33334%"}, Case{3, 2, "66.66667%"},
                       Case{1000, 1, "0.1%"}, Case{8, 8, "100%"}, Case{8, 0, "0%"}}) {
    // Two sizes, 3 and 8, come up twice and so reuse a scene name; each load still builds a full
    // gun.
    auto& controls = build({.scene = "Gun" + std::to_string(c.full), .gun = c.full});
    gun->ammunition = c.left;
    step();
    EXPECT_EQ(controls.bulletCounter->text, c.shown) << c.left << " of " << c.full;
  }
}

TEST_F(FireControllerTest, ADamagedStockNeitherTakesMissilesAwayNorWrapsRound) {
  struct Case {
    int stock;
    int loaded;
    bool warns;
  };
  // A stock of -5 adds nothing to the 4 loaded and is reported. The largest int plus 4 would
  // overflow, so the sum has to stop at the maximum, and that passes without a warning.
  for (const Case c : {Case{-5, 4, true}, Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), false}}) {
    SCOPED_TRACE(c.stock);
    // Opened before the build, because the stock is checked while the scene starts.
    testing_support::WarnCapture warnings;
    auto& controls = build({.missiles = 4, .stock = c.stock});
    EXPECT_EQ(missiles->ammunition, c.loaded);
    EXPECT_EQ(controls.MissileCounter->text, "100%");
    // Looks for the quoted preference key, so an unrelated warning does not count.
    const bool warned = std::any_of(warnings.lines().begin(), warnings.lines().end(),
                                    [](const std::string& l) { return l.find("\"Missiles\"") != std::string::npos; });
    EXPECT_EQ(warned, c.warns);
  }
}

TEST_F(FireControllerTest, TheStockFallsOnlyWithShotsThatLeaveMissiles) {
  for (bool twin : {false, true}) {
    // Five missiles give four shots that leave some behind, yet a stock of 3 must end at 0 and not
    // at -1.
    build({.second = twin, .missiles = 2, .stock = 3});
    // The first campaign has one trigger for the selected weapon and starts on the gun; the second
    // has a separate trigger for each.
    if (first) first->change();  // to the missiles
    pressMain();
    run(0.6);
    EXPECT_EQ(missiles->ammunition, 0) << twin;
    EXPECT_EQ(stock(), 0) << "the three extra missiles were fired";

    build({.second = twin, .missiles = 4, .stock = 2});
    if (first) first->change();
    // One missile left of six. Its shot leaves none, so the recorded 2 must stay untouched.
    missiles->ammunition = 1;  // the last missile, with stock still recorded
    pressMain();
    run(0.5);
    EXPECT_EQ(missiles->ammunition, 0) << twin;
    EXPECT_EQ(stock(), 2) << "firing the last missile takes nothing from the stock";
  }
}

TEST_F(FireControllerTest, LowMissilesBlinkAtTwentyPercentAndTheIconsGoAtZero) {
  struct Case {
    bool second;
    int left;
    bool blinks, once, shown;
  };
  // With 100 missiles the number left is also the percentage, so 21 and 20 sit on either side of
  // the threshold. In the second controller chk2 is still set at 20, but the icons never blink.
  const Case cases[] = {
      {false, 21, false, false, true}, {false, 20, true, true, true}, {false, 0, true, true, false},
      {true, 20, false, true, true},   {true, 0, false, true, false},
  };
  for (const Case& c : cases) {
    auto& fc = build({.second = c.second, .missiles = 100});
    missiles->ammunition = c.left;
    step();
    EXPECT_EQ(blinking(fc.leftmissile), c.blinks) << c.second << " " << c.left;
    EXPECT_EQ(blinking(fc.Rightmissile), c.blinks) << c.second << " " << c.left;
    EXPECT_EQ(fc.chk2, c.once) << c.second << " " << c.left;
    EXPECT_EQ(fc.leftmissile->activeSelf(), c.shown) << c.second << " " << c.left;
    EXPECT_EQ(fc.Rightmissile->activeSelf(), c.shown) << c.second << " " << c.left;
  }
}

TEST_F(FireControllerTest, PauseReleasesTheTriggersUntilPressedAgain) {
  for (bool twin : {false, true}) {
    // 100 rounds cannot run out in the time this test fires, so a count that stands still means a
    // released trigger.
    build({.second = twin, .gun = 100});
    if (first) first->fireStart();  // the gun is selected
    if (second) second->fireStartf();
    run(0.2);
    // This is the number of rounds left, not the number fired.
    const int fired = gun->ammunition;
    ASSERT_LT(fired, 100);
    game::CameraSwitch::c = true;
    eng().setTimeScale(0);
    step();
    EXPECT_FALSE(twin ? second->chkf : first->chk);
    EXPECT_FALSE(game::CameraSwitch::c) << "the cockpit flag is cleared";
    if (first) {
      EXPECT_EQ(first->fire->transform().localScale(), glm::vec3(1.0f)) << "the button graphic is restored";
    }
    eng().setTimeScale(1);
    // Time runs again with no new press; a trigger that was only suspended would resume firing
    // here.
    run(0.2);
    EXPECT_EQ(gun->ammunition, fired) << twin << ": still released after the pause";
  }
}

TEST_F(FireControllerTest, WithNoEnemyJetLeftOnlyScene6KeepsTheMainTrigger) {
  struct Case {
    const char* scene;
    bool second;
    bool mainKept;
  };
  // The scene's name alone decides the outcome, so Scene6 appears with both controllers.
  for (const Case& c : {Case{"Scene3", false, false}, Case{"Scene6", false, true}, Case{"Scene3d", true, false},
                        Case{"Scene6", true, true}}) {
    build({.scene = c.scene, .second = c.second, .enemy = false});
    pressMain();
    if (second) second->fireStartf();
    step();
    EXPECT_EQ(controls->chk, c.mainKept) << c.scene << " " << c.second;
    if (second) {
      EXPECT_FALSE(second->chkf) << c.scene << ": the gun button always stops";
    }
  }
}

TEST_F(FireControllerTest, TheSwitchSwapsIconsAndTheWeaponOnlyWithAPlayer) {
  for (bool player : {true, false}) {
    // The cast holds because the rig leaves second false, which makes build() create a
    // FireController.
    auto& fc = static_cast<FireController&>(build({.player = player}));
    ASSERT_EQ(fc.wp.get(), gun);
    EXPECT_NEAR(glm::length(fc.Bullet->transform().localScale()), glm::length(glm::vec3(1.25f)), 1e-5);
    fc.change();
    EXPECT_GT(glm::length(fc.Missile->transform().localScale()), glm::length(fc.Bullet->transform().localScale()));
    // Without a Player tag the icons still swap, but the weapon stays the gun.
    EXPECT_EQ(fc.wp.get(), player ? missiles : gun) << player;
    fc.change();
    EXPECT_EQ(fc.wp.get(), gun) << player;
    // Icons of equal size give change() no selected one to go by, so it must leave both as they
    // are.
    fc.Missile->transform().setLocalScale(fc.Bullet->transform().localScale());
    fc.change();
    EXPECT_EQ(fc.Missile->transform().localScale(), fc.Bullet->transform().localScale()) << "equal: nothing";
  }
}

TEST_F(FireControllerTest, RunningOutOfMissilesPausesUnderThePanelOnceUntilClosed) {
  for (bool twin : {false, true}) {
    auto& c = build({.second = twin, .missiles = 2, .stock = 0});
    if (first) first->change();
    pressMain();
    run(0.3);
    ASSERT_EQ(missiles->ammunition, 0);
    EXPECT_TRUE(c.chk3);
    // Up to 100 frames are allowed for the delay, since the pause does not come with the last shot
    // itself.
    ASSERT_TRUE(stepUntilPaused(100)) << twin << ": the panel comes about 1 s after the last missile";
    EXPECT_TRUE(c.MissileBundle->activeSelf()) << twin;
    EXPECT_EQ(eng().time().timeScale, 0.0f);
    EXPECT_FALSE(c.topBar->activeSelf());

    // Written before the panel closes, because closing is what reads the stock. The launcher then
    // holds exactly 5, not 5 on top of its original 2.
    prefs->setInt("Missiles", 5);  // bought meanwhile
    if (first) first->change();    // back to the gun before closing
    testing_support::LogCapture log{"close"};
    c.closeMissileBundle();
    EXPECT_EQ(log.lines.size(), twin ? 1u : 0u);
    EXPECT_FALSE(c.MissileBundle->activeSelf());
    EXPECT_EQ(eng().time().timeScale, 1.0f);
    EXPECT_TRUE(c.topBar->activeSelf());
    EXPECT_FALSE(c.chk3);
    EXPECT_EQ(missiles->ammunition, 5) << "the missiles are reloaded from the stock";
    EXPECT_EQ(gun->ammunition, 8) << "the gun keeps its rounds whichever weapon is selected";
  }
}

TEST_F(FireControllerTest, NoPanelOnceTheMissionIsDecided) {
  // Either outcome, failed or complete, must keep the panel away. The flag is set only after the
  // build, so the mission is decided in a running scene.
  for (bool* flag : {&game::gui::MFail, &game::gui::MComp}) {
    build({.missiles = 1});
    *flag = true;
    first->change();
    first->fireStart();
    // Longer than the delay of about 1 s before the panel, so its absence is not a matter of
    // looking too early.
    run(1.5);
    EXPECT_FALSE(first->chk3);
    EXPECT_FALSE(first->MissileBundle->activeSelf());
    EXPECT_EQ(eng().time().timeScale, 1.0f);
    *flag = false;
  }
}

TEST_F(FireControllerTest, WithoutAPanelRunningOutDoesNotPauseForGood) {
  testing_support::WarnCapture warnings;
  auto& c = build({.missiles = 1});
  // An empty reference stands for a scene with no panel. Pausing then would leave nothing to close
  // and no way to resume.
  c.MissileBundle = engine::Ref<GameObject>();
  first->change();
  first->fireStart();
  run(1.5);
  EXPECT_EQ(missiles->ammunition, 0);
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  // Exactly one line over 1.5 s, so the warning is not repeated every frame.
  EXPECT_EQ(warnings.lines().size(), 1u);
}

TEST_F(FireControllerTest, MissingLaunchersAreReportedAndNothingFires) {
  for (bool twin : {false, true}) {
    // Created anew in each pass, so each controller's warnings are counted from zero.
    testing_support::WarnCapture warnings;
    auto& c = build({.second = twin, .launchers = false});
    pressMain();
    run(0.2);
    EXPECT_EQ(warnings.lines().size(), 2u) << "one line per missing launcher";
    // With no launcher the full amount is zero too, and the share must come out as 0 rather than
    // the result of dividing by it.
    EXPECT_EQ(c.missilePercent(), 0.0f);
    EXPECT_EQ(c.MissileCounter->text, "0%");
  }
}

}  // namespace
