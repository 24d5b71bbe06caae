// The opening scenes' timed loads, the title's progress bar, the full-screen
// fade's ceiling and the small scene utilities.
#include "game/shell/scene_flow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/gui/gui.h"
#include "engine/render/render_system.h"
#include "engine/ui/sprites.h"
#include "engine/ui/image.h"
#include "game/shell/fade.h"
#include "game/shell/scene_utilities.h"
#include "support/engine_fixture.h"

namespace {

// Checks components that act after a delay or when an object is switched on or off. Each test
// builds a scene around the component under test, and the timed ones run the clock to just before
// a deadline and then just past it, so that acting too early fails as well as acting too late. The
// empty "menu2" and "store" scenes give the timed loads a destination that can be recognised by
// name.
class SceneFlowTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"menu2", "store"}) eng().catalogue().add(name, [](engine::Scene&) {});
  }
};

TEST_F(SceneFlowTest, TheTitleLoadsTheMenuInTheBackgroundAfterThreeAndAHalfSecondsWhileItsBarGrows) {
  game::Splash* splash = nullptr;
  load("title", [&](engine::Scene& s) {
    splash = &s.createObject("title").addComponent<game::Splash>();
    auto& bar = s.createObject("bar");
    // The bar starts with no width, while y and z get unusual values so that the checks at the end
    // can show that only x was changed.
    bar.transform().setLocalScale({0.0f, 0.5f, 3.0f});
    splash->bar = bar;
  });
  // Together with the next run this brackets the 3.5 s delay: no load at 3.4 s, one under way at
  // 3.6 s.
  run(3.4);
  EXPECT_EQ(splash->asyncvar, nullptr);
  run(0.2);
  ASSERT_NE(splash->asyncvar, nullptr);
  float lastX = 0.0f;
  glm::vec3 lastScale{0.0f};
  while (scene().name() == "title") {
    // Sampled before the step, because the step that changes the scene also takes the splash and
    // its bar away. The last sample is therefore the bar just before the switch, which must be at
    // 2.
    lastScale = splash->bar->transform().localScale();
    EXPECT_GE(lastScale.x, lastX);
    lastX = lastScale.x;
    step();
  }
  EXPECT_EQ(scene().name(), "menu2");
  EXPECT_NEAR(lastScale.x, 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(lastScale.y, 0.5f);
  EXPECT_FLOAT_EQ(lastScale.z, 3.0f);
}

TEST_F(SceneFlowTest, TimedJumpsLoadTheirSceneAtTheirTime) {
  struct Case {
    const char* what;
    // The components differ in type and in the fields they need, so each case brings a function
    // that adds and configures its own.
    std::function<void(engine::GameObject&)> add;
    double seconds;
    const char* loads;
  };
  const Case cases[] = {
      {"Loader", [](engine::GameObject& o) { o.addComponent<game::Loader>(); }, 4.0, "menu2"},
      {"SceneLoader",
       [](engine::GameObject& o) {
         auto& jump = o.addComponent<game::SceneLoader>();
         jump.lodTimer = 1.5f;
         jump.SceneName = "store";
       },
       1.5, "store"},
  };
  for (const Case& c : cases) {
    load(std::string("from ") + c.what, [&](engine::Scene& s) { c.add(s.createObject("jump")); });
    // The first run stops 0.1 s short and the second ends 0.05 s past the deadline; for a 4 s jump
    // that is 3.9 s and 4.05 s.
    run(c.seconds - 0.1);
    EXPECT_NE(scene().name(), c.loads) << c.what;
    run(0.15);
    EXPECT_EQ(scene().name(), c.loads) << c.what;
  }
}

TEST_F(SceneFlowTest, ReloadBuildsTheSameSceneAfresh) {
  // The scene's name is the same before and after a reload, so only the count of builder runs, one
  // for the load and one for the reload, shows that it was built again.
  int builds = 0;
  load("range", [&](engine::Scene& s) {
    ++builds;
    s.createObject("r").addComponent<game::reload>();
  });
  scene().findComponent<game::reload>()->reloadScene();
  step();
  EXPECT_EQ(scene().name(), "range");
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneFlowTest, TheFadeShowsAtItsCeilingFadesOutAndAFadeInNeverPassesIt) {
  eng().addSubsystem<engine::RenderSystem>(false);
  eng().addSubsystem<engine::Gui>(false);
  game::FadeInOut_new* fade = nullptr;
  load("faded", [&](engine::Scene& s) {
    fade = &s.createObject("fade").addComponent<game::FadeInOut_new>();
    fade->fadeOutTexture = engine::sprites::roundedRect(8, 8, 0.0f);
  });
  step();
  EXPECT_NEAR(fade->alpha, 0.8f, 1e-5f);
  // The fade loses about 0.3 a second, from 0.8 to 0.5 here. Five more seconds would take off 1.5,
  // so the alpha must stop at 0.
  run(1.0);
  EXPECT_NEAR(fade->alpha, 0.5f, 0.02f);
  run(5.0);
  EXPECT_FLOAT_EQ(fade->alpha, 0.0f);
  fade->fadeIn();
  // Long enough to climb well past 0.8 if nothing stopped it.
  run(5.0);
  EXPECT_FLOAT_EQ(fade->alpha, 0.8f);
}

TEST_F(SceneFlowTest, TheUtilitiesSwitchTheirObjects) {
  engine::GameObject* late = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* bg = nullptr;
  engine::Image* gauge = nullptr;
  load("utilities", [&](engine::Scene& s) {
    late = &s.createObject("late");
    late->setActive(false);
    auto& timer = s.createObject("timer").addComponent<game::activator>();
    timer.ToActive = *late;
    timer.tim = 1.0f;
    panel = &s.createObject("panel");
    bg = &s.createObject("bg");
    bg->setActive(false);
    panel->addComponent<game::Enableactive>().Bg = *bg;
    auto& g = s.createObject("gauge");
    gauge = &g.addComponent<engine::Image>();
    // Starts partly filled so that the reset to full on deactivation is visible.
    gauge->fillAmount = 0.25f;
    g.addComponent<game::Disable>();
  });
  EXPECT_TRUE(bg->activeSelf());
  run(0.9);
  EXPECT_FALSE(late->activeSelf());
  run(0.2);
  EXPECT_TRUE(late->activeSelf());
  panel->setActive(false);
  EXPECT_FALSE(bg->activeSelf());
  gauge->gameObject().setActive(false);
  EXPECT_FLOAT_EQ(gauge->fillAmount, 1.0f);
  // The background going first leaves nothing for the panel to switch off.
  scene().destroy(*bg);
  step();
  // The background is gone by now. Nothing is left to compare, so this part passes if switching
  // the panel on and off runs without a crash.
  panel->setActive(true);
  panel->setActive(false);
}

}  // namespace
