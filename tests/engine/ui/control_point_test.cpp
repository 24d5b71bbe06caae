// Finding an on-screen control by name, as a scripted click or the autopilot does.
#include "engine/ui/control_point.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

class ControlPointTest : public testing_support::UiFixture {};

TEST_F(ControlPointTest, FindsTheCentreOfTheFirstShownControlOfThatName) {
  engine::Scene& s = scene();
  engine::GameObject& canvas = addCanvas(s).gameObject();
  // Created first under the shared name, so a search that stopped at the first match would answer
  // with (100, 100) or with nothing.
  engine::GameObject& hidden = addImage(s, "Play", canvas, {100, 100}, {40, 20});
  hidden.setActive(false);
  addImage(s, "Play", canvas, {300, 200}, {80, 40}).addComponent<engine::Button>();
  const auto at = engine::controlPoint(s, "Play");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(300, 200));
}

// Every object here misses being shown for a different reason, and the last name belongs to no
// object, so a failure message names the condition that broke.
TEST_F(ControlPointTest, NothingShownOfThatNameIsNoPoint) {
  engine::Scene& s = scene();
  engine::GameObject& canvas = addCanvas(s).gameObject();
  addImage(s, "Inactive", canvas, {100, 100}, {40, 20}).setActive(false);
  // 40 wide and centred at x = -50, it spans -70 to -30 and lies wholly left of the screen.
  addImage(s, "Off screen", canvas, {-50, 100}, {40, 20});
  addImage(s, "Collapsed", canvas, {100, 100}, {0, 20});
  engine::GameObject& bare = addImage(s, "Nothing drawn", canvas, {100, 100}, {40, 20});
  // The object stays active and keeps its rect; it has just nothing to draw.
  bare.getComponent<engine::Image>()->setEnabled(false);
  engine::Canvas& off = addCanvas(s, 0, "Closed canvas");
  addImage(s, "On a closed canvas", off.gameObject(), {100, 100}, {40, 20});
  off.setEnabled(false);
  s.createObject("Not on a canvas");
  for (const char* name : {"Inactive", "Off screen", "Collapsed", "Nothing drawn", "On a closed canvas",
                           "Not on a canvas", "No such control"})
    EXPECT_FALSE(engine::controlPoint(s, name)) << name;
}

}  // namespace
