// The arcade range as built and walked: reached from the main menu's ARCADE
// button, the jet's flight stack wired, the cockpit view joining the views,
// every target scoring its kill and marked, the pause's Main menu leading back, and the
// enemy jets' guns firing at a jet within their reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "content/scenes/arcade.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/aircraft/player_controller.h"
#include "game/missions/game_manager.h"
#include "game/missions/game_ui.h"
#include "game/missions/hit_points.h"
#include "kit/flight_physics.h"
#include "kit/target_markers.h"
#include "kit/view_cameras.h"
#include "kit/weapon_selector.h"
#include "support/engine_fixture.h"
#include "support/game_subsystems.h"
#include "support/pointer_input.h"

namespace {

// SetUp puts in the game's subsystems and the scene catalogue before either test loads a scene,
// since both tests load theirs by name.
class ArcadeScene : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
  }
  // Press and release each get a frame of their own, so the UI sees the button held in one step
  // and let go in a later one. It takes the coordinates that screenRect() gives, as the ARCADE
  // click below shows.
  void click(glm::vec2 at) {
    pointer.mouseDown(at);
    step();
    pointer.mouseUp(at);
    step();
  }
  testing_support::PointerInput pointer{eng()};
};

TEST_F(ArcadeScene, TheMenuOpensItTheJetIsWiredAndThePauseLeadsBack) {
  ASSERT_TRUE(eng().loadSceneNow("menu2"));
  step();
  const engine::GameObject* button = scene().find("Arcade");
  ASSERT_NE(button, nullptr);
  // Aiming at the middle of the button's own rectangle keeps the click on target when the menu's
  // layout changes.
  const engine::Rect r = button->getComponent<engine::RectTransform>()->screenRect();
  click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  ASSERT_EQ(scene().name(), "arcade");
  step();

  const engine::GameObject* jet = scene().findWithTag("Player");
  ASSERT_NE(jet, nullptr);
  const auto* pilot = jet->getComponent<game::PlayerController>();
  // An ASSERT because the next lines go through the flight handle; without it a missing link would
  // crash the run instead of failing the test.
  ASSERT_TRUE(pilot && pilot->flight);
  ASSERT_NE(pilot->flight->weaponSelector(), nullptr);
  EXPECT_EQ(pilot->flight->weaponSelector()->weapons.size(), 2u);
  const auto* views = scene().findComponent<kit::ViewCameras>();
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(views->cameras.size(), 3u) << "chase, wide and the cockpit";
  // The view shown first must be the one tagged MainCamera, whatever its place among the three.
  EXPECT_TRUE(views->currentCamera() && views->currentCamera()->gameObject().compareTag("MainCamera"));
  EXPECT_TRUE(eng().platform().cursorLocked());
  const auto* markers = jet->getComponent<kit::TargetMarkers>();
  ASSERT_NE(markers, nullptr);
  // Walks everything that can be hit, leaving out the player's own jet. One matching tag is enough
  // for a marker. These are EXPECTs, so one run names every target that lacks its score or its
  // marker rather than stopping at the first.
  for (const game::HitPoints* hp : scene().findComponents<game::HitPoints>())
    if (&hp->gameObject() != jet) {
      const engine::GameObject& target = hp->gameObject();
      EXPECT_NE(target.getComponent<game::ScoreOnDead>(), nullptr) << target.name();
      EXPECT_TRUE(std::ranges::any_of(markers->targetTags, [&](const std::string& t) { return target.compareTag(t); }))
          << target.name() << " gets no marker";
    }

  testing_support::pressKey(pointer, engine::Key::Escape, [this] { step(); });
  EXPECT_EQ(scene().findComponent<game::GameUI>()->Mode, game::GameUI::kPaused);
  EXPECT_FALSE(eng().platform().cursorLocked());
  // Clicked at a fixed point, (640, 240), unlike the ARCADE button: moving Main menu within the
  // pause panel makes this click miss and the scene check below fail.
  click({640.0f, 720.0f - 480.0f});  // Main menu
  EXPECT_EQ(scene().name(), "menu2");
  // The time scale belongs to the engine, not to the scene, so one left over from the pause would
  // carry on into the menu and show here.
  EXPECT_EQ(eng().time().timeScale, 1.0f);
}

TEST_F(ArcadeScene, EnemyJetsShootAtAJetWithinReachWithoutBeingHitFirst) {
  ASSERT_TRUE(eng().loadSceneNow("arcade"));
  step();
  engine::GameObject* jet = scene().findWithTag("Player");
  // Fetched once and used through both loops, so the first enemy has to stay alive for the whole
  // test.
  const std::vector<engine::GameObject*> enemies = scene().findAllWithTag("EnemyJet");
  ASSERT_TRUE(jet && enemies.size() == 3u);
  auto* hp = jet->getComponent<game::HitPoints>();
  // Held a little behind, above and beside the first enemy, inside its gun's reach and out of the others'.
  const auto keepClose = [&](float distance) {
    const engine::Transform& e = enemies[0]->transform();
    // Normalizing makes the gap exactly `distance`, whatever the weights. The raw offset is sqrt(1
    // + 0.16 + 0.09), about 1.12 long, so at a distance of 100 the jet sits about 89 behind, 36
    // above and 27 to the right.
    jet->transform().setPosition(e.position() + glm::normalize(-e.forward() + e.up() * 0.4f + e.right() * 0.3f) * distance);
    jet->transform().setRotation(e.rotation());
  };
  // The jet is put back before each step because the enemy moves on and the jet's own flight would
  // carry it away. Both loops are alike but for the distance, so a difference in damage comes from
  // the reach.
  for (int i = 0; i < 400; ++i) {  // 8 s far off: nothing comes
    keepClose(content::Arcade::enemyGunRange * 1.5f);
    step();
  }
  EXPECT_EQ(hp->hitPoints, content::Arcade::playerHitPoints);
  for (int i = 0; i < 400; ++i) {  // 8 s close
    keepClose(content::Arcade::enemyGunRange * 0.5f);
    step();
  }
  EXPECT_LT(hp->hitPoints, content::Arcade::playerHitPoints);
  EXPECT_GT(hp->hitPoints, content::Arcade::playerHitPoints / 2) << "a dogfight wears the jet down, not in seconds";
  // Tells gunfire from other harm: hit points lost without an attacker, or to one that is not an
  // enemy jet, fail here.
  ASSERT_TRUE(hp->lastAttacker);
  EXPECT_TRUE(hp->lastAttacker->compareTag("EnemyJet"));
}

}  // namespace
