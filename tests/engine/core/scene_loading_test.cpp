// Scene catalogue: immediate, asynchronous and reload loads; unknown names; finds.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace {

class Marker : public engine::Component {};

// Counts its awake, so a test sees when a built scene's components wake.
class Waker : public engine::Component {
 public:
  // One count for all instances, kept across tests, so a test must set it to 0 before it relies on
  // it.
  static inline int awoken = 0;

 protected:
  void awake() override { ++awoken; }
};

class SceneLoadingTest : public testing_support::EngineFixture {
 protected:
  // Registers "menu" first and "mission" second, which fixes their positions in the list, then
  // makes "menu" the running scene for every test.
  void SetUp() override {
    eng().catalogue().add("menu", [](engine::Scene& s) { s.createObject("menu-root"); });
    eng().catalogue().add("mission", [this](engine::Scene& s) {
      ++missionBuilds_;
      auto& jet = s.createObject("jet");
      jet.setTag("Player");
      jet.addComponent<Marker>();
      // Carries the same tag as its parent, so a tag search has two matches that both vanish when
      // the jet is deactivated.
      s.createObject("wing", &jet).setTag("Player");
    });
    eng().loadSceneNow("menu");
  }
  int missionBuilds_ = 0;
};

TEST_F(SceneLoadingTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
  ASSERT_TRUE(eng().loadScene("mission"));
  EXPECT_EQ(scene().name(), "menu");
  EXPECT_TRUE(eng().sceneSwitchPending());
  step(1);
  EXPECT_EQ(scene().name(), "mission");
  // Positions count from 0, and "mission" was added second.
  EXPECT_EQ(scene().catalogueIndex(), 1);
  EXPECT_NE(scene().find("jet"), nullptr);
  EXPECT_EQ(scene().find("menu-root"), nullptr);
}

TEST_F(SceneLoadingTest, UnknownNameLogsOneLineAndKeepsTheCurrentScene) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so it has to be replaced before the test
  // returns; otherwise a later log line would write to a destroyed vector.
  engine::log::setSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(eng().loadScene("Scene9"));
  EXPECT_EQ(eng().loadSceneAsync(""), nullptr);
  engine::log::setSink({});
  step(3);
  EXPECT_EQ(scene().name(), "menu");
  // One line for each failed request, the empty name included.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'Scene9' is not in the scene list"), std::string::npos);
}

TEST_F(SceneLoadingTest, AsyncLoadProgressRunsToOneThenTheSceneTakesOver) {
  auto load = eng().loadSceneAsync("mission");
  ASSERT_TRUE(load);
  float last = load->progress();
  EXPECT_EQ(last, 0.0f);
  int frames = 0;
  // The frame limit keeps a load that never finishes from hanging the test.
  while (scene().name() == "menu" && frames < 1000) {
    step(1);
    ++frames;
    EXPECT_GE(load->progress(), last);
    last = load->progress();
    // Checked again after the step, because the step that switches scenes is also the one after
    // which the load may report done.
    if (scene().name() == "menu") {
      EXPECT_FALSE(load->isDone());
    }
  }
  EXPECT_EQ(scene().name(), "mission");
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_TRUE(load->isDone());
  // The bar fills over asyncLoadSeconds of real time, then shows full for one frame.
  EXPECT_NEAR(frames * kDt, eng().config().asyncLoadSeconds + kDt, 2 * kDt);
}

TEST_F(SceneLoadingTest, ReloadBuildsTheCurrentSceneAgainByItsListPosition) {
  eng().loadSceneNow("mission");
  // Taken before the reload, so it can show that the old jet is gone although a new one has the
  // same name.
  engine::Ref<engine::GameObject> oldJet(scene().find("jet"));
  ASSERT_TRUE(eng().reloadScene());
  step(1);
  // One build from loadSceneNow and one from the reload.
  EXPECT_EQ(missionBuilds_, 2);
  EXPECT_FALSE(oldJet);
  EXPECT_NE(scene().find("jet"), nullptr);
}

TEST_F(SceneLoadingTest, FindsByTagAndComponentSkipInactiveObjects) {
  eng().loadSceneNow("mission");
  EXPECT_EQ(scene().findAllWithTag("Player").size(), 2u);
  EXPECT_EQ(scene().findWithTag("Player")->name(), "jet");
  EXPECT_NE(scene().findComponent<Marker>(), nullptr);
  // The wing is a child of the jet, so this one call hides both tagged objects.
  scene().find("jet")->setActive(false);
  EXPECT_TRUE(scene().findAllWithTag("Player").empty());
  EXPECT_EQ(scene().findComponent<Marker>(), nullptr);
  EXPECT_NE(scene().findComponent<Marker>(true), nullptr);
}

TEST_F(SceneLoadingTest, StagedSceneBuildsAStageAFrameInTheBackgroundAndWakesAtTheSwitch) {
  std::vector<int> stagesRun;
  const auto stage = [&](int n) {
    // The number is captured by value because the builder runs long after this call has returned;
    // stagesRun outlives the load and is shared.
    return [&stagesRun, n](engine::Scene& s) {
      stagesRun.push_back(n);
      s.createObject("part " + std::to_string(n)).addComponent<Waker>();
    };
  };
  eng().catalogue().add("staged", std::vector<engine::SceneBuilder>{stage(1), stage(2), stage(3)});
  Waker::awoken = 0;
  auto load = eng().loadSceneAsync("staged");
  step(1);
  EXPECT_EQ(stagesRun, (std::vector<int>{1}));
  step(2);
  EXPECT_EQ(stagesRun, (std::vector<int>{1, 2, 3}));
  // All stages are built after three frames, yet "menu" keeps running until the bar has filled.
  EXPECT_EQ(scene().name(), "menu");
  EXPECT_EQ(scene().find("part 1"), nullptr) << "the staged scene is not the running one";
  // The parts exist already, but their components do not awake until their scene takes over.
  EXPECT_EQ(Waker::awoken, 0);
  while (scene().name() == "menu" && stagesRun.size() < 100) step(1);
  EXPECT_EQ(scene().name(), "staged");
  EXPECT_EQ(Waker::awoken, 3);
  EXPECT_NE(scene().find("part 3"), nullptr);
  // Still three, so the switch used the built scene instead of running the stages again.
  EXPECT_EQ(stagesRun.size(), 3u);

  // Loaded at once, every stage runs in the one frame.
  stagesRun.clear();
  eng().loadSceneNow("staged");
  EXPECT_EQ(stagesRun, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneLoadingTest, BarWaitsShortOfFullUntilTheLastStageIsBuilt) {
  int built = 0;
  std::vector<engine::SceneBuilder> stages(80, [&built](engine::Scene&) { ++built; });  // more stages than frames of fill
  eng().catalogue().add("long", std::move(stages));
  auto load = eng().loadSceneAsync("long");
  while (built < 80) {
    step(1);
    // Tested again after the step: once the last stage is built, the bar is allowed to reach full.
    if (built < 80) {
      EXPECT_LT(load->progress(), 1.0f);
    }
  }
  step(2);
  EXPECT_EQ(scene().name(), "long");
  EXPECT_EQ(built, 80);
}

TEST_F(SceneLoadingTest, AnotherLoadDropsThePartBuiltScene) {
  int started = 0;
  // Two stages, so that after a single frame the scene is only part built: the first has run and
  // the second has not.
  eng().catalogue().add("two", std::vector<engine::SceneBuilder>{
                                   [&started](engine::Scene& s) {
                                     ++started;
                                     s.createObject("half").addComponent<Waker>();
                                   },
                                   [](engine::Scene&) {}});
  Waker::awoken = 0;
  eng().loadSceneAsync("two");
  step(1);
  ASSERT_EQ(started, 1);
  // This request replaces the pending load, although that one began earlier.
  ASSERT_TRUE(eng().loadScene("mission"));
  step(1);
  EXPECT_EQ(scene().name(), "mission");
  EXPECT_EQ(Waker::awoken, 0) << "the dropped scene's components never woke";
  auto again = eng().loadSceneAsync("two");
  while (scene().name() != "two" && started < 10) step(1);
  EXPECT_EQ(started, 2) << "a new load builds from its first stage";
  // Two "half" objects were built over the test, but only the one from the second load awoke.
  EXPECT_EQ(Waker::awoken, 1);
}

}  // namespace
