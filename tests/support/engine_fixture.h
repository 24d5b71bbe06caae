// Boots a headless engine and steps frames; scenes are registered as lambdas.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  engine::Engine& eng() { return engine_; }
  engine::Scene& scene() { return engine_.scene(); }

  // Registers a scene and loads it at once.
  void load(const std::string& name, engine::SceneBuilder builder) {
    engine_.catalogue().add(name, std::move(builder));
    engine_.loadSceneNow(name);
  }
  void step(int frames = 1, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine_.step(dt);
  }
  // Steps until game time has advanced by at least seconds.
  void run(double seconds, float dt = kDt) {
    const double end = engine_.time().time + seconds - 1e-9;
    while (engine_.time().time < end) engine_.step(dt);
  }

  engine::Engine engine_;
};

}  // namespace testing_support
