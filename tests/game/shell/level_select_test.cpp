// The level select: the list opens missions and shows stars from
// "UnLockedLevel"; the map gates Play on it; damaged counters never lock the
// player out of mission 1 nor crash.
#include "game/shell/level_select.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/hud/followers.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;
using game::Levels;
using game::MissionNew;

// Runs the mission list and the map in small scenes built in code, over an in-memory preferences
// store. Each test stores the counter and star values first, then opens a scene and reads the
// widgets through pointers that the scene builder captured. Every opening builds the scene again
// and refreshes those pointers, so a pointer from an earlier opening must not be kept. The map's
// selection, MissionNew::temp, is static and outlives both scenes and fixtures, so it is cleared
// before and after each test.
class LevelSelectTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:"));
    // Empty scenes are enough here: a load needs a registered destination, and the tests tell from
    // the scene's name whether it happened.
    for (const char* name : {"mission2", "store"}) eng().catalogue().add(name, [](engine::Scene&) {});
    // A selection left by an earlier test would still be set here, and the test that expects an
    // empty one before the first click would fail.
    MissionNew::temp.clear();
  }
  void TearDown() override { MissionNew::temp.clear(); }

  // Builds the scene afresh and runs its first frame.
  void openScene(const std::string& name, engine::SceneBuilder builder) {
    // Only the first builder given for a name is registered; a later call drops its own and runs
    // the first again. That works because the builders capture nothing but `this` and fill the
    // fixture's members when they run. A builder capturing a local of one test would leave a
    // dangling reference or a stale value.
    if (eng().catalogue().indexOf(name) < 0) eng().catalogue().add(name, std::move(builder));
    eng().loadSceneNow(name);
    step();
  }

  // The list as the scene builds it: mission 1 open, 2..6 locked, stars hidden.
  void openList() {
    openScene("list", [this](engine::Scene& s) {
      levels = &s.createObject("levels").addComponent<Levels>();
      // Missions count from 1 and the arrays from 0, so mission n sits at index n - 1 here and in
      // the helpers below.
      for (int n = 1; n <= 6; ++n) {
        GameObject& b = s.createObject("Level" + std::to_string(n));
        auto& button = b.addComponent<engine::Button>();
        button.setEnabled(n == 1);
        s.createObject("Lock", &b).addComponent<engine::Image>().setEnabled(n != 1);
        s.createObject("Text", &b).addComponent<engine::Text>().setEnabled(n == 1);
        s.createObject("Image1", &b).setActive(n == 1);
        s.createObject("Image2", &b).setActive(n == 1);
        levels->Level[n - 1] = button;
        // Both gauges start inactive, so starShown() is true only if the component itself switched
        // the star on.
        for (auto* gauge : {&levels->Star[n - 1], &levels->Starbg[n - 1]}) {
          GameObject& g = s.createObject("Star" + std::to_string(n));
          g.setActive(false);
          *gauge = g.addComponent<engine::Image>();
        }
      }
    });
  }
  bool open(int n) const { return levels->Level[n - 1]->enabled(); }
  bool starShown(int n) const { return levels->Star[n - 1]->gameObject().activeSelf(); }
  // The newest mission is recognised by its "Image1" child being active. A button without such a
  // child counts as unmarked.
  bool marked(int n) const {
    for (engine::Transform* c : levels->Level[n - 1]->gameObject().transform().children())
      if (c->gameObject().name() == "Image1") return c->gameObject().activeSelf();
    return false;
  }

  // The map: five markers, a pointer and a tracker, a Play button and a lock.
  void openMap() {
    // The builder appends to this vector on every load. Without the clear, markers[0] would still
    // point into the scene that has just been replaced.
    markers.clear();
    openScene("map", [this](engine::Scene& s) {
      for (const char* name : {"Pointer", "Tracker"}) s.createObject(name).addComponent<game::SmoothFollow2D1>();
      GameObject& play = s.createObject("Play");
      play.addComponent<engine::Image>();
      auto& playButton = play.addComponent<engine::Button>();
      lock = &s.createObject("LockIM");
      for (int n = 1; n <= 5; ++n) {
        auto& marker = s.createObject(std::to_string(n)).addComponent<MissionNew>();
        marker.Play = playButton;
        marker.LockIM = *lock;
        marker.Unlocked = engine::sprites::circle(8);
        marker.Locked = engine::sprites::ring(8, 2.0f);
        markers.push_back(&marker);
      }
    });
  }
  bool playShowsLocked() const {
    return markers[0]->Play->gameObject().getComponent<engine::Image>()->sprite == markers[0]->Locked;
  }
  const GameObject* pointerTarget() {
    return scene().find("Pointer")->getComponent<game::SmoothFollow2D1>()->target.get();
  }
  // The cast is unchecked, so it holds only while the fixture runs the engine on the headless
  // platform, which counts vibrations instead of making them.
  int vibrations() { return static_cast<engine::HeadlessPlatform&>(eng().platform()).vibrations; }

  engine::PrefsStore* prefs = nullptr;
  Levels* levels = nullptr;
  std::vector<MissionNew*> markers;
  GameObject* lock = nullptr;
};

TEST_F(LevelSelectTest, TheListOpensEachWonMissionsSuccessorShowsItsStarAndMarksTheNewest) {
  openList();  // fresh install: U read as 1
  for (int n = 2; n <= 6; ++n) EXPECT_FALSE(open(n)) << n;
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(starShown(n)) << n;

  // A counter of 2 means mission 1 is won and mission 2 is open. Mission n opens when n <= counter
  // and its star shows when n < counter, so here button 2 opens, button 3 stays locked and star 1
  // appears.
  prefs->setInt(game::keys::kUnlockedLevel, 2);
  prefs->setFloat("star1", 0.4f);
  openList();
  EXPECT_TRUE(open(2));
  EXPECT_FALSE(open(3));
  EXPECT_TRUE(starShown(1));
  EXPECT_FLOAT_EQ(levels->Star[0]->fillAmount, 0.4f);
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(2));

  prefs->setInt(game::keys::kUnlockedLevel, 6);
  prefs->setFloat("star5", 7.0f);  // damaged: shows full
  openList();
  EXPECT_TRUE(open(6));
  EXPECT_FALSE(starShown(6));  // mission 6 not yet won
  EXPECT_FLOAT_EQ(levels->Star[4]->fillAmount, 1.0f);

  // Star 6 needs a counter above 6, one past the last mission in the list. The negative star value
  // checks the lower limit, as 7.0 above checked the upper one.
  prefs->setInt(game::keys::kUnlockedLevel, 7);
  prefs->setFloat("star6", -1.0f);
  openList();
  EXPECT_TRUE(starShown(6));
  EXPECT_FLOAT_EQ(levels->Star[5]->fillAmount, 0.0f);
}

TEST_F(LevelSelectTest, ADamagedCounterIsLoggedAndLeavesMissionOneOrEverythingOpen) {
  // Counters below 1 fall back to mission 1 alone, while 99 is past the end and opens all six.
  const struct {
    int stored;
    int highestOpen;
  } cases[] = {{0, 1}, {-5, 1}, {99, 6}};
  for (const auto& c : cases) {
    prefs->setInt(game::keys::kUnlockedLevel, c.stored);
    // Created before the list opens, so it catches what is logged during the opening, and anew for
    // each case, so a warning from one value cannot pass for the next.
    testing_support::WarnCapture warnings;
    openList();
    EXPECT_TRUE(open(1)) << c.stored;
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(open(n), n <= c.highestOpen) << c.stored << " " << n;
    EXPECT_FALSE(warnings.lines().empty()) << c.stored;
    EXPECT_EQ(prefs->getInt(game::keys::kUnlockedLevel, 0), c.stored);  // nothing saved is lost
  }
}

TEST_F(LevelSelectTest, TheMapPreselectsTheNewestMissionAndPlayStoresItsSceneFirst) {
  openMap();
  EXPECT_EQ(MissionNew::temp, "1");
  EXPECT_EQ(pointerTarget(), &markers[0]->gameObject());
  EXPECT_FALSE(lock->activeSelf());
  // The load is only requested here; the following step carries it out, which is why the scene
  // name is checked after it.
  markers[0]->load();
  step();
  EXPECT_EQ(scene().name(), "mission2");
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene1d");

  // The selection is still "1" from the first half. A counter that matches a marker replaces it
  // when the map opens again, so "3" is expected.
  prefs->setInt(game::keys::kUnlockedLevel, 3);
  openMap();
  EXPECT_EQ(MissionNew::temp, "3");
  markers[2]->load();
  step();
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene3d");
}

TEST_F(LevelSelectTest, ALockedMarkerShowsItsLockAndPlayRefusesIt) {
  prefs->setInt(game::keys::kUnlockedLevel, 2);
  // A known earlier value lets the test show that a refused Play leaves the stored level alone.
  prefs->setString(game::keys::kLevel, "Scene2");
  openMap();
  markers[3]->onClick();
  EXPECT_EQ(MissionNew::temp, "4");
  EXPECT_EQ(pointerTarget(), &markers[3]->gameObject());
  EXPECT_TRUE(lock->activeSelf());
  EXPECT_TRUE(playShowsLocked());
  // Play follows the shared selection and not the marker it is called on: marker 1 is open, yet
  // the call is refused because mission 4 is selected.
  markers[0]->load();
  step();
  EXPECT_EQ(scene().name(), "map");
  EXPECT_EQ(vibrations(), 1);
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene2");

  markers[1]->onClick();
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_FALSE(playShowsLocked());
}

TEST_F(LevelSelectTest, WithEveryMapMissionWonTheSelectionOutlivesTheMap) {
  // The map has five markers, so a counter of 6 matches none of them and nothing is preselected.
  // With an empty selection Play vibrates and stays; once marker 5 is clicked, reopening the map
  // keeps "5" because no preselection replaces it.
  prefs->setInt(game::keys::kUnlockedLevel, 6);
  openMap();  // nothing selected since the program started
  EXPECT_EQ(MissionNew::temp, "");
  markers[0]->load();
  step();
  EXPECT_EQ(vibrations(), 1);
  markers[4]->onClick();
  openMap();
  EXPECT_EQ(MissionNew::temp, "5");
  markers[0]->load();
  step();
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene5d");
}

TEST_F(LevelSelectTest, DamagedCountersOnTheMapNeverCrashAndMarkerOneStaysPlayable) {
  for (const int stored : {0, -3, 99}) {
    prefs->setInt(game::keys::kUnlockedLevel, stored);
    openMap();
    // The explicit click makes the outcome independent of what the map preselects for a damaged
    // counter; 99, for instance, matches no marker.
    markers[0]->onClick();
    EXPECT_FALSE(lock->activeSelf()) << stored;
    markers[0]->load();
    step();
    EXPECT_EQ(scene().name(), "mission2") << stored;
  }
}

}  // namespace
