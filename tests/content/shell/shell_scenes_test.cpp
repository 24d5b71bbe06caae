// The level select and the loading screen as built: every control on screen
// and clear of the others on a 16:9 window and a 20:9 phone, a tap on the
// first mission storing its scene, the briefing's timer taking it into the
// mission, and the mission's way back reaching the level select.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/shell/loading_screen.h"
#include "game/shell/pref_keys.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"
#include "support/engine_fixture.h"
#include "support/frame_input.h"
#include "support/game_subsystems.h"
#include "support/pointer_input.h"

namespace {

// Walks the menu scenes as a player would, checking both their layout and where their controls
// lead. Layout tests set the screen size, load a scene, run a frame and measure the resulting
// rectangles or projected meshes. Flow tests click controls by name and run the clock, then read
// the active scene's name and the stored preferences, which carry the choice of mission, aircraft,
// cash and volume from one scene to the next. Preferences a test depends on are set before its
// scene is loaded.
class ShellScenes : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    prefs = &testing_support::addGameSubsystems(eng());
    content::registerScenes(eng().catalogue());
  }
  engine::HeadlessPlatform& platform() { return static_cast<engine::HeadlessPlatform&>(eng().platform()); }
  // Active in the hierarchy (the scene finds only those).
  bool shown(const std::string& name) { return scene().find(name) != nullptr; }
  // Clicks the centre of the named control.
  void tap(const std::string& name) {
    // A hidden control is not found either, so a tap also proves that the control is showing. The
    // assertion leaves only this helper; the calling test goes on after the failure is recorded.
    const engine::GameObject* control = scene().find(name);
    ASSERT_NE(control, nullptr) << name;
    const engine::Rect r = control->getComponent<engine::RectTransform>()->screenRect();
    // The point is worked out before the click, because the click may load another scene and take
    // the control with it.
    const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    pointer.mouseDown(at);
    step();
    pointer.mouseUp(at);
    step();
  }

  engine::PrefsStore* prefs = nullptr;
  // Made along with the fixture, so it exists before SetUp adds the subsystems.
  testing_support::PointerInput pointer{eng()};
};

TEST_F(ShellScenes, EveryButtonIsOnScreenAndClearOfTheOthersOnAWindowAndAPhone) {
  for (const char* sceneName : {"Missions", "mission2", "store", "menu2"})
    for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
      SCOPED_TRACE(std::string(sceneName) + " " + std::to_string(size.x));
      // Set ahead of the load, so the scene is built and laid out at this size.
      platform().setScreenSize(size.x, size.y);
      ASSERT_TRUE(eng().loadSceneNow(sceneName));
      step();
      std::vector<engine::Rect> rects;
      for (engine::Button* b : scene().findComponents<engine::Button>()) {
        const engine::Rect r = b->gameObject().getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0.0f) << b->gameObject().name();
        EXPECT_GE(r.y, 0.0f) << b->gameObject().name();
        EXPECT_LE(r.x + r.width, static_cast<float>(size.x)) << b->gameObject().name();
        EXPECT_LE(r.y + r.height, static_cast<float>(size.y)) << b->gameObject().name();
        // Each button is compared with those before it, which covers every pair once. The
        // comparisons are strict, so buttons that merely share an edge pass: one spanning 0 to 100
        // and the next 100 to 200 do not overlap.
        for (const engine::Rect& o : rects)
          EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height)
              << b->gameObject().name();
        rects.push_back(r);
      }
      // With no buttons at all, the loop above would have checked nothing.
      EXPECT_FALSE(rects.empty());
    }
}

// Each aircraft on the hangar's pad shows whole, between the paging buttons
// and above the price and the action button, on a window and a phone. All
// eleven stand at the same place, so one build measures the hidden ones too.
TEST_F(ShellScenes, EveryHangarAircraftShowsWholeBetweenTheButtons) {
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(size.x));
    platform().setScreenSize(size.x, size.y);
    ASSERT_TRUE(eng().loadSceneNow("store"));
    step();
    // A lambda that returns a value cannot use ASSERT, so a missing control is recorded as a
    // failure and an empty rectangle is returned.
    const auto rectOf = [&](const std::string& name) {
      const engine::GameObject* o = scene().find(name);
      EXPECT_NE(o, nullptr) << name;
      return o ? o->getComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    };
    const engine::Rect previous = rectOf("Previous"), next = rectOf("Next"), price = rectOf("Jet price");
    const engine::Camera* camera = engine::Camera::main(scene());
    ASSERT_NE(camera, nullptr);
    const engine::GameObject* stand = scene().find("Aircraft stand");
    ASSERT_NE(stand, nullptr);
    ASSERT_EQ(stand->transform().children().size(), static_cast<std::size_t>(game::keys::kAircraftCount));
    for (const engine::Transform* child : stand->transform().children()) {
      const engine::GameObject& aircraft = child->gameObject();
      int drawn = 0;
      for (const engine::MeshRenderer* r : aircraft.getComponentsInChildren<engine::MeshRenderer>(true)) {
        // Shown with its aircraft: no part between it and the aircraft switched off.
        bool shown = r->enabled();
        // The walk starts at the part itself and stops short of the aircraft, whose own switch is
        // ignored because the hangar keeps the unchosen ones off. A part under a switched-off
        // group is still skipped.
        for (const engine::Transform* t = &r->transform(); shown && t != &aircraft.transform(); t = t->parent())
          shown = t->gameObject().activeSelf();
        if (!shown) continue;
        ASSERT_TRUE(r->mesh);
        const glm::mat4 toWorld = r->transform().localToWorld();
        // Every vertex is projected, not just a bounding box, so the limits apply to the real
        // outline. Screen y grows upwards, which puts the price's top edge at y + height. ASSERT
        // ends the test at the first stray vertex instead of reporting thousands.
        for (const engine::Vertex& v : r->mesh->vertices) {
          const glm::vec3 at = camera->worldToScreenPoint(glm::vec3(toWorld * glm::vec4(v.pos, 1.0f)));
          ASSERT_GT(at.x, previous.x + previous.width) << aircraft.name() << " " << r->gameObject().name();
          ASSERT_LT(at.x, next.x) << aircraft.name() << " " << r->gameObject().name();
          ASSERT_GT(at.y, price.y + price.height) << aircraft.name() << " " << r->gameObject().name();
          ASSERT_LT(at.y, static_cast<float>(size.y)) << aircraft.name() << " " << r->gameObject().name();
        }
        ++drawn;
      }
      EXPECT_GT(drawn, 5) << aircraft.name();
    }
  }
}

TEST_F(ShellScenes, TheFirstMissionsButtonLeadsThroughTheBriefingIntoTheMissionAndItsMenuLeadsBack) {
  ASSERT_TRUE(eng().loadSceneNow("Missions"));
  step();
  tap("Level2");  // locked: nothing happens
  EXPECT_EQ(scene().name(), "Missions");
  tap("Level1");
  EXPECT_EQ(scene().name(), "mission2");
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene1");
  // The briefing must still be up after 23 s and gone 3 s later, which pins its timer between
  // about 23 and 26 s.
  run(23.0);
  EXPECT_EQ(scene().name(), "mission2");
  run(3.0);
  EXPECT_EQ(scene().name(), "Scene1");
}

TEST_F(ShellScenes, TheMapsPlayStartsTheSecondCampaignsFirstMission) {
  ASSERT_TRUE(eng().loadSceneNow("Missions"));
  step();
  tap("Map play");
  EXPECT_EQ(scene().name(), "mission2");
  EXPECT_EQ(prefs->getString(game::keys::kLevel, ""), "Scene1d");
  // The button cuts the briefing short: 4 s are enough here, against more than 23 when it is left
  // to run.
  tap("Take off");
  run(4.0);
  EXPECT_EQ(scene().name(), "Scene1d");
}

TEST_F(ShellScenes, WithTheFirstCampaignWonTheMapShowsNoLockBeforeAMarkerIsPicked) {
  prefs->setInt(game::keys::kUnlockedLevel, 7);
  ASSERT_TRUE(eng().loadSceneNow("Missions"));
  step();
  const engine::GameObject* lock = nullptr;
  // Looking up by name finds active objects only, so the hidden lock has to be picked out of the
  // full list. Finding it first also tells a hidden lock from one that was never built.
  for (const auto& o : scene().objects())
    if (o->name() == "LockIM") lock = o.get();
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->activeInHierarchy());
}

TEST_F(ShellScenes, TheHangarSellsTheNextJetForCashAndPlayOpensTheLevelSelect) {
  prefs->setInt(game::keys::kCash, 6000);
  ASSERT_TRUE(eng().loadSceneNow("store"));
  step();
  EXPECT_TRUE(shown("Play"));
  tap("Next");
  // The new choice is read only after the hangar has had time to change aircraft; the later paging
  // taps wait equally long.
  run(2.4);
  EXPECT_EQ(prefs->getInt(game::keys::kChosenAircraft, -1), 1);
  ASSERT_TRUE(shown("Buy"));
  tap("Buy");
  // The jet costs 5500, which leaves 500 of the 6000.
  EXPECT_EQ(prefs->getInt(game::keys::kCash, 0), 500);
  EXPECT_EQ(prefs->getInt("f16", 0), 1);
  tap("Next");
  run(2.4);
  tap("Buy");  // 9000 is more than 500: the panel instead
  EXPECT_TRUE(shown("PurchaseBundle"));
  tap("Purchase close");
  EXPECT_FALSE(shown("PurchaseBundle"));
  // Goes back to the jet just bought, since Play has to be showing for the tap below to find it.
  tap("Previous");
  run(2.4);
  tap("Play");
  EXPECT_EQ(scene().name(), "Missions");
}

TEST_F(ShellScenes, TheTitleOpensTheMenuWhoseSettingsKeepAVolumeChangeAndWhosePlayOpensTheHangar) {
  ASSERT_TRUE(eng().loadSceneNow("title"));
  // Nothing is tapped here: the title has to move on to the menu by itself.
  run(5.0);
  ASSERT_EQ(scene().name(), "menu2");
  EXPECT_FLOAT_EQ(prefs->getFloat(game::keys::kSound, -1.0f), 0.6f);
  tap("Settings");
  EXPECT_FALSE(shown("Play"));
  tap("Sound up");
  // One press adds 0.071 to the 0.6 found above, and it is stored at once, before the settings are
  // closed.
  EXPECT_NEAR(prefs->getFloat(game::keys::kSound, -1.0f), 0.671f, 1e-5f);
  // Play is hidden while the settings are open, so they have to close before it can be tapped.
  tap("Settings back");
  tap("Play");
  EXPECT_EQ(scene().name(), "store");
}

// QUIT asks first, in the dialog the back key opens and closes.
TEST_F(ShellScenes, TheMenusQuitAsksInTheBackKeysDialog) {
  ASSERT_TRUE(eng().loadSceneNow("menu2"));
  step();
  tap("Quit");
  EXPECT_FALSE(eng().quitRequested());
  EXPECT_TRUE(shown("quitdialog"));
  EXPECT_FALSE(shown("Play"));
  // The key press needs frames to be noticed, so the helper is handed a way to run them.
  testing_support::pressKey(pointer, engine::Key::Escape, [this] { step(); });
  EXPECT_FALSE(shown("quitdialog")) << "the back key leaves the dialog open";
  EXPECT_TRUE(shown("Play"));
  // Asked again from the closed dialog, so the quit request comes from a fresh question and its
  // yes.
  tap("Quit");
  tap("Quit yes");
  EXPECT_TRUE(eng().quitRequested());
}

}  // namespace
