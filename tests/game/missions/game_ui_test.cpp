// The arcade overlay: what it shows while playing, the pause and game-over
// screens and their buttons, the cursor, and Escape with no controller.
#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/gui/gui.h"
#include "game/aircraft/player_controller.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "kit/combat_fixture.h"
#include "kit/flight_physics.h"
#include "kit/weapon_selector.h"
#include "support/pointer_input.h"

namespace {

using engine::GameObject;
using engine::GuiElementKind;
using game::GameUI;

// Runs the overlay in the engine's loop and reads it back from the elements drawn last frame, so a
// check of what is shown needs a step after the change. build makes the controller and, on
// request, a pilot with one gun that a callback sets up. Escape and the buttons are worked through
// simulated input, which also covers the route from a click to a scene change. The pointers kept
// here belong to the scene built last.
class GameUiTest : public testing_support::EngineFixture {
 protected:
  GameUiTest() : gui(eng().addSubsystem<engine::Gui>(false)), input(eng()) {
    // The Main menu button loads menu2 by name, so an empty scene of that name has to be
    // registered before a test clicks it.
    eng().catalogue().add("menu2", [](engine::Scene&) {});
  }

  // The overlay's scene; with a pilot, a jet with one launcher set up by `arm`.
  void build(bool withPilot, const std::function<void(kit::ProjectileLauncher&)>& arm = {}) {
    // The arguments are captured by copy because the builder outlives this call: Restart loads the
    // same scene name again and runs it a second time, when references to withPilot and arm would
    // dangle.
    load("range " + std::to_string(++builds), [=, this](engine::Scene& s) {
      GameObject& c = s.createObject("GameController");
      manager = &c.addComponent<game::GameManager>();
      ui = &c.addComponent<GameUI>();
      // Without a pilot, pilot and launcher keep what an earlier build gave them, or null in a
      // fresh fixture, so such a test must not use them.
      if (!withPilot) return;
      GameObject& jet = s.createObject("jet");
      jet.transform().setPosition({0, 500, 0});
      jet.addComponent<kit::FlightPhysics>();
      auto& gun = s.createObject("gun", &jet).addComponent<kit::ProjectileLauncher>();
      gun.projectile = combat_test::bareShot();
      if (arm) arm(gun);
      launcher = &gun;
      auto& selector = jet.addComponent<kit::WeaponSelector>();
      selector.weapons = {{.launcher = gun, .icon = std::make_shared<engine::Texture>(8, 8), .name = "Gun"}};
      pilot = &jet.addComponent<game::PlayerController>();
    });
    step();
  }
  std::vector<std::string> texts(GuiElementKind kind) const {
    std::vector<std::string> out;
    for (const auto& r : gui.drawnLastFrame())
      if (r.kind == kind) out.push_back(r.text);
    return out;
  }
  bool shows(const std::string& text) const {
    for (const auto& r : gui.drawnLastFrame())
      if (r.text == text) return true;
    return false;
  }
  void pressEscape() {
    testing_support::pressKey(input, engine::Key::Escape, [this] { step(); });
  }
  // The first (Restart, Resume) and second (Main menu) buttons of a stopped screen.
  void clickButton(int which) {
    // The pointer's y counts up from the bottom, the drawn rectangles count down from the top. The
    // first button starts 50 below the middle of the 720 high screen and is 40 high, so its centre
    // is at 360 + 70 = 430 from the top, which is 290 for the pointer.
    const glm::vec2 at{640.0f, 720.0f - (360.0f + (which == 0 ? 70.0f : 120.0f))};
    input.mouseDown(at);
    // Press and release each get a frame of their own, so that the Gui sees the button go down
    // before it comes up.
    step();
    input.mouseUp(at);
    step();
  }
  bool cursorLocked() { return eng().platform().cursorLocked(); }

  engine::Gui& gui;
  testing_support::PointerInput input;
  int builds = 0;  // each build is a scene of its own name
  game::GameManager* manager = nullptr;
  GameUI* ui = nullptr;
  game::PlayerController* pilot = nullptr;
  kit::ProjectileLauncher* launcher = nullptr;
};

TEST_F(GameUiTest, WithoutAControllerItShowsNothingWhilePlayingButEscapeStillPausesAndResumes) {
  build(false);
  step();
  EXPECT_TRUE(gui.drawnLastFrame().empty());
  pressEscape();
  EXPECT_EQ(ui->Mode, GameUI::kPaused);
  EXPECT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_TRUE(shows("Pause"));
  EXPECT_EQ(texts(GuiElementKind::Button), (std::vector<std::string>{"Resume", "Main menu"}));
  // Frames go on while timeScale is 0, which is how this second Escape can still be noticed.
  pressEscape();
  EXPECT_EQ(ui->Mode, GameUI::kPlaying);
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  EXPECT_TRUE(gui.drawnLastFrame().empty());
}

TEST_F(GameUiTest, PlayingShowsKillsScoreTheWeaponAndItsRoundsOrReload) {
  build(true);
  // One AddScore call also counts one kill, hence "Killed 1" below although nothing was destroyed.
  manager->AddScore(250);
  step();
  EXPECT_TRUE(shows("Killed 1"));
  EXPECT_TRUE(shows("Score 250"));
  EXPECT_TRUE(shows("100"));
  EXPECT_TRUE(shows("R : Switch Guns C : Change Camera"));
  EXPECT_EQ(texts(GuiElementKind::Texture).size(), 1u) << "the weapon's icon";
  EXPECT_TRUE(pilot->Active);

  build(true, [](kit::ProjectileLauncher& l) { l.unlimited = true; });
  step();
  // Kills, score and the key help remain; the rounds were the fourth label in the build before.
  EXPECT_EQ(texts(GuiElementKind::Label).size(), 3u) << "no rounds for an endless gun";

  build(true, [](kit::ProjectileLauncher& l) { l.ammunition = 0, l.reloadTime = 2.0f; });
  // 0.7 of the 2 s reload leaves 65%. The bounds of 62 and 66 allow for the frames around it, at
  // 1% per 0.02 s frame.
  run(0.7);  // about 35% of the refill: 65% to go
  const auto labels = texts(GuiElementKind::Label);
  const auto reload = std::find_if(labels.begin(), labels.end(), [](const auto& t) { return t.starts_with("Reloading "); });
  ASSERT_NE(reload, labels.end());
  // "Reloading " is ten characters long, so the number starts at index 10, and stoi stops at the
  // percent sign.
  const int left = std::stoi(reload->substr(10));
  EXPECT_GE(left, 62);
  EXPECT_LE(left, 66);
  EXPECT_EQ(reload->back(), '%');

  build(true, [](kit::ProjectileLauncher& l) { l.ammunition = 0, l.finite = true; });
  step();
  EXPECT_TRUE(shows("0")) << "an empty launcher that never refills shows its count";
}

TEST_F(GameUiTest, GameOverStopsThePilotFreesTheCursorAndRestarts) {
  build(true);
  step();
  ASSERT_TRUE(cursorLocked());
  manager->AddScore(100);
  manager->GameOver();
  step(2);
  EXPECT_EQ(ui->Mode, GameUI::kGameOver);
  EXPECT_FALSE(pilot->Active);
  EXPECT_FALSE(cursorLocked());
  // Unlike a pause, a game over leaves the clock running.
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  EXPECT_TRUE(shows("Game Over"));
  EXPECT_EQ(texts(GuiElementKind::Button), (std::vector<std::string>{"Restart", "Main menu"}));
  pressEscape();
  EXPECT_EQ(ui->Mode, GameUI::kGameOver) << "Escape does not undo a game over";

  clickButton(0);
  ASSERT_EQ(scene().name(), "range 1");
  // Restart loaded a new scene, so the components are looked up in it: the score is back at 0 and
  // the overlay is playing again.
  const auto* fresh = scene().findComponent<game::GameManager>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Score, 0);
  EXPECT_EQ(scene().findComponent<GameUI>()->Mode, GameUI::kPlaying);
}

TEST_F(GameUiTest, PausedResumeAndMainMenuSetTheClockGoingAgain) {
  build(true);
  pressEscape();
  ASSERT_EQ(eng().time().timeScale, 0.0f);
  EXPECT_FALSE(pilot->Active);
  EXPECT_FALSE(cursorLocked());
  clickButton(0);
  EXPECT_EQ(ui->Mode, GameUI::kPlaying);
  EXPECT_EQ(eng().time().timeScale, 1.0f);
  // Mode and clock are back right after the click; this frame gives the overlay the chance to
  // switch the pilot on again.
  step();
  EXPECT_TRUE(pilot->Active);

  pressEscape();
  clickButton(1);
  EXPECT_EQ(scene().name(), "menu2");
  // The time scale belongs to the engine and not to the scene, so a 0 left over from the pause
  // would freeze the menu as well.
  EXPECT_EQ(eng().time().timeScale, 1.0f);
}

TEST_F(GameUiTest, KillsScoreOnlyWhenThePlayerMadeThemAndThePlayersDeathEndsTheGame) {
  build(false);
  GameObject& player = scene().createObject("player");
  player.setTag("Player");
  GameObject& turret = scene().createObject("turret");
  for (GameObject* target : {&scene().createObject("tank"), &scene().createObject("hut")}) {
    target->addComponent<game::HitPoints>().hitPoints = 10;
    target->addComponent<game::ScoreOnDead>().score = 300;
  }
  player.addComponent<game::HitPoints>().hitPoints = 10;
  player.addComponent<game::GameOverOnDead>();
  step();
  auto targets = scene().findComponents<game::HitPoints>();
  // Both hits kill and differ only in the attacker: the player's earns 300 and one kill, the
  // turret's nothing. The tank and the hut are alike, so their order in the list does not matter,
  // but the player's own HitPoints, added last, must not be among the first two.
  targets[0]->applyDamage(50, &player);
  targets[1]->applyDamage(50, &turret);
  EXPECT_EQ(manager->Score, 300);
  EXPECT_EQ(manager->Killed, 1);
  // The score already stands at 300, so a plain sum would overflow int.
  manager->AddScore(std::numeric_limits<int>::max());
  EXPECT_EQ(manager->Score, std::numeric_limits<int>::max()) << "held at the top, never wrapping";
  // No step follows, so the game over must reach the overlay within the damage call itself.
  player.getComponent<game::HitPoints>()->applyDamage(50, &turret);
  EXPECT_EQ(ui->Mode, GameUI::kGameOver);
}

TEST_F(GameUiTest, OnAWidePhoneTheOverlayGrowsWithTheScreenAndItsButtonsStillWork) {
  // The cast is valid only while the fixture runs on a HeadlessPlatform.
  auto& platform = static_cast<engine::HeadlessPlatform&>(eng().platform());
  platform.setScreenSize(2400, 1080);  // 1.5 times the height
  build(true);
  step();
  const auto rectOf = [this](const std::string& text) {
    for (const auto& r : gui.drawnLastFrame())
      if (r.text == text) return r.rect;
    ADD_FAILURE() << "no " << text;
    return engine::Rect();
  };
  // These are the sizes for a 720 high screen times 1.5: 20, 20, 200, 30 becomes 30, 30, 300, 45.
  // Elements at the right or bottom keep their scaled distance from that edge, such as 230 * 1.5 =
  // 345 from the right.
  EXPECT_EQ(rectOf("Killed 0"), engine::Rect(30, 30, 300, 45));
  EXPECT_EQ(rectOf("100"), engine::Rect(2400 - 345, 1080 - 180, 300, 45));
  EXPECT_EQ(rectOf("R : Switch Guns C : Change Camera"), engine::Rect(30, 1080 - 75, 375, 45));

  manager->GameOver();
  step();
  EXPECT_EQ(rectOf("Restart"), engine::Rect(1200 - 225, 540 + 75, 450, 60));
  EXPECT_EQ(rectOf("Main menu"), engine::Rect(1200 - 225, 540 + 150, 450, 60));
  // The button's centre lies 150 + 60 / 2 = 180 below the middle of the screen, 720 from the top,
  // and so at 360 for a pointer counted from the bottom.
  const glm::vec2 mainMenu{1200.0f, 1080.0f - (540.0f + 180.0f)};
  input.mouseDown(mainMenu);
  step();
  input.mouseUp(mainMenu);
  step();
  EXPECT_EQ(scene().name(), "menu2");
}

}  // namespace
