// Subsystems built elsewhere and handed to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace {

// Reports its own destruction through a flag the caller owns, since the probe can't be asked once
// it is gone. The flag must outlive the engine.
struct Probe : engine::Subsystem {
  explicit Probe(bool* gone) : gone_(gone) {}
  ~Probe() override { *gone_ = true; }
  void beginFrame(engine::Engine&) override { ++frames; }
  int frames = 0;
  bool* gone_;
};

TEST(EngineSubsystems, AdoptedSubsystemRunsAndIsDestroyedWithTheEngine) {
  bool gone = false;
  {
    engine::Engine eng;
    // The engine takes ownership here, so the reference holds only until the inner block ends.
    Probe& probe = eng.adoptSubsystem(std::make_unique<Probe>(&gone));
    EXPECT_EQ(eng.subsystem<Probe>(), &probe);
    eng.step(0.02f);
    EXPECT_EQ(probe.frames, 1);
  }
  EXPECT_TRUE(gone);
}

// Reaches components that addComponent builds without arguments. It must point at a live log
// before the first frame and until the engine is gone, so the test clears it only after the inner
// block.
std::vector<std::string>* g_phaseLog = nullptr;

struct Doomed : engine::Component {
  void onDestroy() override { g_phaseLog->push_back("destroyed"); }
};

// Logs its render and draw; the first in order destroys the doomed object in render.
struct Phases : engine::Subsystem {
  Phases(std::string name, int order) : name_(std::move(name)), order_(order) {}
  int renderOrder() const override { return order_; }
  void render(engine::Engine& eng) override {
    g_phaseLog->push_back(name_ + " render");
    // On later frames find returns null, so the destroy is requested once.
    if (engine::GameObject* doomed = eng.scene().find("doomed"); doomed && order_ == 0) eng.scene().destroy(*doomed);
  }
  void draw(engine::Engine&) override { g_phaseLog->push_back(name_ + " draw"); }
  std::string name_;
  int order_;
};

TEST(EngineSubsystems, EveryRenderRunsBeforeTheDrawsWhichComeInRenderOrderBeforeDestruction) {
  std::vector<std::string> log;
  g_phaseLog = &log;
  {
    engine::Engine eng;
    eng.catalogue().add("s", [](engine::Scene& s) { s.createObject("doomed").addComponent<Doomed>(); });
    eng.loadSceneNow("s");
    // Added in the reverse of their render order, so the log can't come out right by insertion
    // order alone.
    eng.addSubsystem<Phases>("late", 20);
    eng.addSubsystem<Phases>("early", 0);
    eng.prepareFrame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"early render", "late render"})) << "nothing drawn while preparing";
    eng.drawFrame();
    // Though early's render asked for the destroy, onDestroy runs only after both draws.
    EXPECT_EQ(log, (std::vector<std::string>{"early render", "late render", "early draw", "late draw", "destroyed"}));
    log.clear();
    eng.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"early render", "late render", "early draw", "late draw"}));
  }
  g_phaseLog = nullptr;
}

}  // namespace
