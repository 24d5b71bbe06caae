// Small HUD helpers: the radar hidden under a panel, the radar and the
// crosshair going with the top bar, the fill origin flip.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/hud/animation_helper.h"
#include "game/hud/radar_disable.h"
#include "game/hud/top_bar_companions.h"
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

TEST_F(HudHelpersTest, TheRadarAndTheCrosshairGoAndComeBackWithTheTopBar) {
  GameObject *bar = nullptr, *panel = nullptr;
  kit::RadarDisplay* radar = nullptr;
  engine::Canvas* crosshair = nullptr;
  load("mission", [&](engine::Scene& s) {
    GameObject& player = s.createObject("jet");
    player.setTag("Player");
    radar = &s.createObject("Radar", &player).addComponent<kit::RadarDisplay>();
    GameObject& overlay = s.createObject("Crosshair camera");
    crosshair = &overlay.addComponent<engine::Canvas>();
    GameObject& hud = s.createObject("HUD");
    bar = &s.createObject("TopBar", &hud);
    auto& companions = hud.addComponent<game::TopBarCompanions>();
    companions.TopBar = *bar;
    companions.overlays = {overlay};
    panel = &s.createObject("Panel");
    panel->addComponent<game::RadarDisable>();
    panel->setActive(false);
  });
  step();
  ASSERT_TRUE(radar->enabled() && crosshair->enabled());

  bar->setActive(false);  // a won mission's last seconds
  step();
  EXPECT_FALSE(radar->enabled());
  EXPECT_FALSE(crosshair->enabled());
  // A panel over the hidden bar, closed again: the radar stays off with the bar.
  panel->setActive(true);
  step();
  panel->setActive(false);
  step();
  EXPECT_FALSE(radar->enabled());
  bar->setActive(true);
  step();
  EXPECT_TRUE(radar->enabled());
  EXPECT_TRUE(crosshair->enabled());

  // What was off before the bar went stays off when it comes back.
  radar->setEnabled(false);
  bar->setActive(false);
  step();
  bar->setActive(true);
  step();
  EXPECT_FALSE(radar->enabled());
  EXPECT_TRUE(crosshair->enabled());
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
