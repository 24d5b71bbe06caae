// Small HUD helpers: the radar hidden under a panel, the fill origin flip.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/hud/animation_helper.h"
#include "game/hud/radar_disable.h"
#include "kit/radar_display.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class HudHelpersTest : public testing_support::EngineFixture {};

TEST_F(HudHelpersTest, APanelHidesThePlayersRadarExactlyWhileItIsShown) {
  GameObject *player = nullptr, *panel = nullptr;
  kit::RadarDisplay* radar = nullptr;
  load("mission", [&](engine::Scene& s) {
    player = &s.createObject("jet");
    player->setTag("Player");
    radar = &player->addComponent<kit::RadarDisplay>();
    panel = &s.createObject("PausePanel");
    panel->addComponent<game::RadarDisable>();
    panel->setActive(false);
  });
  step();
  EXPECT_TRUE(radar->enabled());
  panel->setActive(true);
  step();
  EXPECT_FALSE(radar->enabled());
  panel->setActive(false);
  step();
  EXPECT_TRUE(radar->enabled());

  // Shown after the player is gone, the panel finds no radar and holds no stale one.
  auto* disable = panel->getComponent<game::RadarDisable>();
  scene().destroy(*player);
  step();
  panel->setActive(true);
  step();
  EXPECT_FALSE(disable->rd);
  panel->setActive(false);
  step();
  EXPECT_FALSE(disable->rd);
}

TEST_F(HudHelpersTest, EachShowingFlipsTheFillOriginBetweenItsTwoSides) {
  struct Case {
    int origin, afterOne, afterTwo;
  };
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 2, 2}}) {
    engine::Image* image = nullptr;
    GameObject* gauge = nullptr;
    load("hud" + std::to_string(c.origin), [&](engine::Scene& s) {
      gauge = &s.createObject("gauge");
      image = &gauge->addComponent<engine::Image>();
      image->fillOrigin = c.origin;
      gauge->addComponent<game::animationHelper>();
      gauge->setActive(false);
    });
    step();
    gauge->setActive(true);
    step();
    EXPECT_EQ(image->fillOrigin, c.afterOne);
    gauge->setActive(false);
    gauge->setActive(true);
    step();
    EXPECT_EQ(image->fillOrigin, c.afterTwo);
  }
}

}  // namespace
