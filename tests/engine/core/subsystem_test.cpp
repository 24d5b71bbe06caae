// Subsystems built elsewhere and handed to the engine.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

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
    Probe& probe = eng.adoptSubsystem(std::make_unique<Probe>(&gone));
    EXPECT_EQ(eng.subsystem<Probe>(), &probe);
    eng.step(0.02f);
    EXPECT_EQ(probe.frames, 1);
  }
  EXPECT_TRUE(gone);
}

}  // namespace
