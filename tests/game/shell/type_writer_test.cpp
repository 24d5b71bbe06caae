// The briefing: the stored mission's text typed a letter at a time, its timer
// starting the load once and closing the canopy; other missions type the
// scene's own text and wait for the canopy.
#include "game/shell/type_writer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/shell/loading_screen.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"

namespace {

// Types briefings into a label and watches when the load of the mission begins. The writer shares
// an object with the Mission2 screen, whose asyncvar stays null until a load starts and whose chk
// shows that the canopy has closed. The level preference decides which text is typed and whether a
// timer runs, so openBriefing() stores it before it loads the scene.
class TypeWriterTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    for (const char* name : {"Scene1", "Scene6", "Scene1d"}) eng().catalogue().add(name, [](engine::Scene&) {});
  }
  void openBriefing(const std::string& level, const std::string& sceneText = "Fly safe") {
    prefs->setString(game::keys::kLevel, level);
    load("mission2", [&](engine::Scene& s) {
      GameObject& o = s.createObject("briefing");
      screen = &o.addComponent<game::Mission2>();
      writer = &o.addComponent<game::TypeWriter>();
      writer->message = sceneText;
      label = &s.createObject("label").addComponent<engine::Text>();
      // Text that no test expects, so an empty label at the end proves that the writer cleared it.
      label->text = "placeholder";
      writer->textComp = *label;
    });
  }
  using GameObject = engine::GameObject;
  engine::PrefsStore* prefs = nullptr;
  game::Mission2* screen = nullptr;
  game::TypeWriter* writer = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(TypeWriterTest, EachBriefingBelongsToItsMissionAndOthersHaveNone) {
  const struct {
    const char* level;
    float seconds;
  } cases[] = {{"Scene1", 24}, {"Scene2", 22}, {"Scene3", 13}, {"Scene4", 21}, {"Scene5", 23}, {"Scene6", 8}};
  for (const auto& c : cases) {
    const game::Briefing* b = game::briefingFor(c.level);
    ASSERT_NE(b, nullptr) << c.level;
    EXPECT_FLOAT_EQ(b->seconds, c.seconds) << c.level;
  }
  EXPECT_EQ(std::string(game::briefingFor("Scene1")->text).size(), 239u);
  // The lookup wants the exact name: a suffix, a different case or an unknown number finds no
  // briefing.
  for (const char* other : {"", "Scene1d", "scene1", "Scene7"}) EXPECT_EQ(game::briefingFor(other), nullptr) << other;
}

TEST_F(TypeWriterTest, TheShortBriefingTypesLetterByLetterAndLoadsAfterEightSeconds) {
  openBriefing("Scene6");
  step();
  EXPECT_EQ(label->text, "O");
  run(1.0);
  const std::size_t typed = label->text.size();
  // About one letter is typed every 0.2 s; the range leaves room for frame rounding.
  EXPECT_GE(typed, 4u);
  EXPECT_LE(typed, 6u);
  EXPECT_EQ(std::string(game::briefingFor("Scene6")->text).substr(0, typed), label->text);
  // Brings the time to about 7.8 s, just short of the 8 s briefing; the next run passes it.
  run(6.8);
  EXPECT_EQ(screen->asyncvar, nullptr);
  run(0.3);
  ASSERT_NE(screen->asyncvar, nullptr);
  EXPECT_TRUE(screen->chk);  // the canopy closed with the load
  const auto started = screen->asyncvar;
  run(0.5);  // the timer's canopy call does not start another load
  EXPECT_EQ(screen->asyncvar, started);
}

TEST_F(TypeWriterTest, AMissionWithoutABriefingTypesTheScenesTextAndWaitsForTheCanopy) {
  openBriefing("Scene1d");
  // Longer than the longest briefing, 24 s, so a missing load cannot be a timer that is still
  // running.
  run(30.0);
  EXPECT_EQ(label->text, "Fly safe");
  EXPECT_EQ(screen->asyncvar, nullptr);
  screen->canopyDown();
  // The canopy starts the load by itself after roughly 2.5 s, so this run ends just past that
  // delay.
  run(2.6);
  EXPECT_NE(screen->asyncvar, nullptr);
}

TEST_F(TypeWriterTest, AnEmptyMessageTypesNothing) {
  openBriefing("Scene1d", "");
  run(2.0);
  EXPECT_EQ(label->text, "");
}

}  // namespace
