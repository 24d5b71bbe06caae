// The complete panel's pay line: what the mission paid since it began, not
// the cash the player already had, kept up to date while the panel shows.
#include "game/missions/mission_pay.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/shell/cash.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class MissionPayTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    prefs->setInt(game::keys::kCash, 700);  // saved from earlier missions
    load("Scene2d", [this](engine::Scene& s) {
      GameObject& hud = s.createObject("HUD");
      panel = &s.createObject("Mission complete", &hud);
      GameObject& line = s.createObject("pay", panel);
      text = &line.addComponent<engine::Text>();
      hud.addComponent<game::MissionPayLabel>().label = *text;
      panel->setActive(false);
    });
    step();
  }

  engine::PrefsStore* prefs = nullptr;
  GameObject* panel = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(MissionPayTest, ShowsWhatTheMissionPaidSinceItBegan) {
  panel->setActive(true);
  step();
  EXPECT_EQ(text->text, "") << "nothing paid yet";
  game::addCash(eng(), 1000);  // a kill
  step();
  EXPECT_EQ(text->text, "Cash earned: $1000");
  game::addCash(eng(), 2500);  // the mission's reward, paid as the panel comes up
  step();
  EXPECT_EQ(text->text, "Cash earned: $3500");
}

}  // namespace
