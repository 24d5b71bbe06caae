// The autopilot on the game's screens and a finished mission's panel: which
// control it taps (found by name, tapped at its centre), and that it stops
// once the second campaign's last mission is won.
#include "game/autopilot/menu_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_fixture.h"
#include "game/autopilot/autopilot.h"

namespace {

using game::autopilot::Autopilot;
using game::autopilot::MenuWalk;

struct Control {
  std::string name;
  bool enabled = true;  // a greyed-out (locked) button is shown but takes no tap
};

class MenuWalkTest : public testing_support::UiFixture {
 protected:
  // Opens `screen` with the controls in a row, after a first screen of the
  // shell (the walk only walks a run that starts on one), and lets the
  // autopilot play for two seconds; returns what it tapped, in order.
  std::vector<std::string> walk(const std::string& screen, const std::vector<Control>& controls) {
    std::vector<std::string> tapped;
    if (eng().catalogue().indexOf("title") < 0) eng().catalogue().add("title", [](engine::Scene&) {});
    eng().loadSceneNow("title");
    std::vector<std::unique_ptr<game::autopilot::PilotBehaviour>> behaviours;
    behaviours.push_back(std::make_unique<MenuWalk>());
    autopilot = std::make_unique<Autopilot>(eng(), std::move(behaviours));
    eng().setInputSource(autopilot.get());
    step();
    load(screen, [&](engine::Scene& s) {
      engine::GameObject& canvas = addCanvas(s).gameObject();
      float x = 100.0f;
      for (const Control& c : controls) {
        auto& button = addImage(s, c.name.c_str(), canvas, {x, 300}, {80, 60}).addComponent<engine::Button>();
        button.onClick = [&tapped, name = c.name] { tapped.push_back(name); };
        button.setEnabled(c.enabled);
        x += 120.0f;
      }
    });
    run(2.0);
    eng().setInputSource(nullptr);
    return tapped;
  }

  std::unique_ptr<Autopilot> autopilot;
};

TEST_F(MenuWalkTest, TapsWhatAPlayerWouldOnEachScreen) {
  const std::vector<Control> won = {{"Complete replay"}, {"Complete map"}, {"Complete next"}};
  const struct {
    const char* screen;
    std::vector<Control> controls;
    const char* tap;
  } cases[] = {
      {"menu2", {{"Settings"}, {"Play"}, {"Quit"}}, "Play"},
      {"store", {{"Previous"}, {"Next"}}, "Previous"},  // Play hidden: the aircraft shown is not owned
      {"mission2", {{"Take off"}}, "Take off"},
      {"Scene3", won, "Complete next"},
      {"Scene6", won, "Complete map"},  // the first campaign's last: on to the map
      {"Scene2d", {{"Failed replay"}, {"Failed map"}}, "Failed replay"},
      // The newest unlocked mission of the first campaign.
      {"Missions", {{"Level1"}, {"Level2"}, {"Level3", false}, {"1"}, {"Map play"}}, "Level2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // The screen never changes here, so it taps again after each settle time.
    const std::vector<std::string> taps = walk(c.screen, c.controls);
    ASSERT_GE(taps.size(), 2u);
    EXPECT_LE(taps.size(), 4u) << "a tap at most every " << MenuWalk::kSettleSeconds << " s";
    for (const std::string& t : taps) EXPECT_EQ(t, c.tap);
    EXPECT_FALSE(autopilot->finished());
  }
}

TEST_F(MenuWalkTest, AfterTheFirstCampaignItStartsTheSecondFromTheMapsFirstMarker) {
  std::vector<Control> controls;
  for (int n = 1; n <= 6; ++n) controls.push_back({"Level" + std::to_string(n)});
  controls.push_back({"Star6"});
  controls.push_back({"1"});
  controls.push_back({"Map play"});
  const std::vector<std::string> taps = walk("Missions", controls);
  ASSERT_GE(taps.size(), 2u);
  EXPECT_EQ(taps[0], "1");
  EXPECT_EQ(taps[1], "Map play");
}

TEST_F(MenuWalkTest, TheSecondCampaignsLastWinEndsTheRun) {
  EXPECT_TRUE(walk("Scene6d", {{"Complete replay"}, {"Complete map"}, {"Complete next"}}).empty());
  EXPECT_TRUE(autopilot->finished());
}

}  // namespace
