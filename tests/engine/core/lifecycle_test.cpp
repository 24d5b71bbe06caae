// The order in which the engine calls component hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// Shared log of every hook call, as "id.hook" in the order the calls happen. The tests compare it
// with exact lists, so an extra, missing or reordered call fails them. It lies outside the
// components, so entries made while they are being destroyed can still be read afterwards.
std::vector<std::string> g_calls;

// Appends one entry to g_calls per hook. The id tells apart several recorders in one scene.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  std::function<void(Recorder&)> onUpdateHook;

 protected:
  void awake() override { g_calls.push_back(id_ + ".awake"); }
  void onEnable() override { g_calls.push_back(id_ + ".enable"); }
  void start() override { g_calls.push_back(id_ + ".start"); }
  void update() override {
    g_calls.push_back(id_ + ".update");
    // Runs after this component's own entry is logged, so whatever the hook causes shows up later
    // in g_calls than "id.update".
    if (onUpdateHook) onUpdateHook(*this);
  }
  void lateUpdate() override { g_calls.push_back(id_ + ".late"); }
  void fixedUpdate() override { g_calls.push_back(id_ + ".fixed"); }
  void onDisable() override { g_calls.push_back(id_ + ".disable"); }
  void onDestroy() override { g_calls.push_back(id_ + ".destroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  // g_calls is global and keeps its entries from one test to the next, so each test has to start
  // by emptying it.
  void SetUp() override { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneStartRunsAwakeEnableThenStartBeforeFirstFrameStep) {
  load("s", [](engine::Scene& s) {
    s.createObject("a").addComponent<Recorder>("a");
    s.createObject("b").addComponent<Recorder>("b");
  });
  // Awake and enable run as a pair per component, so "a" is enabled before "b" awakes. No start
  // appears yet, because it waits for the first frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  g_calls.clear();
  step(1, 0.02f);  // exactly one physics step of 0.02 s
  // Each phase goes through all components before the next phase begins, so both starts come
  // before the first fixed update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                               "a.late", "b.late"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
  GameObject* hidden = nullptr;
  load("s", [&](engine::Scene& s) {
    hidden = &s.createObject("h");
    hidden->addComponent<Recorder>("h");
    // Runs inside the builder, before the scene wakes its components, so not even awake is logged
    // during the three frames below.
    hidden->setActive(false);
  });
  step(3);
  EXPECT_TRUE(g_calls.empty());
  hidden->setActive(true);
  // Activation calls awake and enable at once, without a frame in between. Only start is left for
  // the next step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h.awake", "h.enable"}));
  g_calls.clear();
  step(1);
  // Checks the front entry only, since the same frame also logs the update hooks after start.
  EXPECT_EQ(g_calls.front(), "h.start");
  g_calls.clear();
  hidden->setActive(false);
  hidden->setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"h.disable", "h.enable"}));  // awake and start run once
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  GameObject *parent = nullptr, *child = nullptr;
  load("s", [&](engine::Scene& s) {
    parent = &s.createObject("p");
    child = &s.createObject("c", parent);
    child->addComponent<Recorder>("c");
  });
  // Drops the awake and enable entries from loading, leaving only what the deactivation causes.
  g_calls.clear();
  parent->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays set; only the answer that takes its parents into account changes.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(g_calls, std::vector<std::string>{"c.disable"});
  EXPECT_EQ(scene().find("c"), nullptr);  // finds skip inactive objects
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  Recorder* r = nullptr;
  load("s", [&](engine::Scene& s) {
    r = &s.createObject("a").addComponent<Recorder>("a");
    // Unlike an inactive object, a disabled component still awakes at load. Its enable and start
    // are held back until it is enabled.
    r->setEnabled(false);
  });
  step(2);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a.awake"});
  g_calls.clear();
  r->setEnabled(true);
  step(1);
  // Enable is logged by setEnabled itself and start by the frame after it, so these are the first
  // two entries whatever else that frame logs.
  EXPECT_EQ(g_calls[0], "a.enable");
  EXPECT_EQ(g_calls[1], "a.start");
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameAwakesAfterThePhaseAndStartsNextFrame) {
  load("s", [&](engine::Scene& s) {
    auto& spawner = s.createObject("spawner").addComponent<Recorder>("sp");
    spawner.onUpdateHook = [](Recorder& self) {
      // The find keeps this to one spawn: without it, every update would add another "late" object
      // and the second frame would log more than one new component.
      if (self.scene().find("late") == nullptr) self.scene().createObject("late").addComponent<Recorder>("n");
    };
  });
  step(1);
  // Throws away the spawning frame, including the awake and enable of "n", so that the list below
  // shows the second frame alone. "sp" has no start there because it started in the first.
  g_calls.clear();
  step(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n.start", "sp.fixed", "n.fixed", "sp.update", "n.update", "sp.late",
                                               "n.late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndStopsFurtherHooks) {
  // A Ref instead of a plain pointer, because it is tested after the object is gone.
  engine::Ref<GameObject> victim;
  bool aliveDuringFrame = false;
  load("s", [&](engine::Scene& s) {
    auto& killer = s.createObject("killer").addComponent<Recorder>("k");
    GameObject& v = s.createObject("victim");
    v.addComponent<Recorder>("v");
    // Gets no destroy call of its own; it goes because its parent does.
    s.createObject("child", &v).addComponent<Recorder>("vc");
    victim = engine::Ref<GameObject>(v);
    killer.onUpdateHook = [&](Recorder& self) {
      if (GameObject* o = self.scene().find("victim")) {
        self.scene().destroy(*o);
        // Read straight after the destroy call in the same hook, which shows that the object
        // outlives the call.
        aliveDuringFrame = static_cast<bool>(victim);
      }
    };
  });
  g_calls.clear();
  step(1);
  EXPECT_TRUE(aliveDuringFrame);
  EXPECT_FALSE(victim);
  // The victim and its child got no update or lateUpdate after the destroy call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"k.start", "v.start", "vc.start", "k.fixed", "v.fixed", "vc.fixed",
                                               "k.update", "k.late", "vc.disable", "vc.destroy", "v.disable",
                                               "v.destroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsDisableAndDestroyChildrenFirst) {
  GameObject* victim = nullptr;
  load("s", [&](engine::Scene& s) {
    victim = &s.createObject("victim");
    victim->addComponent<Recorder>("v");
    s.createObject("child", victim).addComponent<Recorder>("vc");
  });
  // Lets the start hooks run first, so that after the clear only the teardown of fully started
  // components is recorded.
  step(1);
  g_calls.clear();
  scene().destroy(*victim);
  step(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"vc.disable", "vc.destroy", "v.disable", "v.destroy"}));
  // The scene held only these two objects, so zero shows that the child was removed along with its
  // parent.
  EXPECT_EQ(scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTime) {
  GameObject* o = nullptr;
  load("s", [&](engine::Scene& s) { o = &s.createObject("o"); });
  engine::Ref<GameObject> ref(o);
  scene().destroy(*o, 1.0f);
  // Uses 0.9 s of the 1 s delay. The 200 frames at time scale 0 add nothing to it, and the last
  // 0.2 s brings the total to 1.1 s, past the limit.
  run(0.9);
  EXPECT_TRUE(ref);
  eng().setTimeScale(0.0f);
  step(200);
  EXPECT_TRUE(ref);
  eng().setTimeScale(1.0f);
  run(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, UnloadingASceneDestroysEveryComponent) {
  load("one", [](engine::Scene& s) { s.createObject("a").addComponent<Recorder>("a"); });
  // Only registers the scene, so that loadScene can find it by name; "one" stays current.
  eng().catalogue().add("two", [](engine::Scene&) {});
  step(1);
  g_calls.clear();
  ASSERT_TRUE(eng().loadScene("two"));
  EXPECT_EQ(scene().name(), "one");  // switches at the end of the frame
  step(1);
  EXPECT_EQ(scene().name(), "two");
  // The old scene finishes its whole frame, late update included, before its components are
  // disabled and destroyed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
}

}  // namespace
