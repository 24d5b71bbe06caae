// Physics steps with 200 bodies: a pile falling onto the ground (contacts
// everywhere), bodies moved by code every frame (teleports, like flying
// aircraft), and ray casts among them.
#include <benchmark/benchmark.h>


#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

class Flyer : public engine::Component {
 public:
  explicit Flyer(int index) : index_(index) {}

 protected:
  void update() override {
    transform().rotate({0.0f, 20.0f + float(index_ % 7), 0.0f});
    transform().translate({0.0f, 0.0f, 100.0f * time().deltaTime});
  }

 private:
  int index_;
};

// Bodies on a 10 x 20 grid: spheres, boxes, and boxes with a child collider
// (a compound), every third of them of each kind.
void addBodies(engine::Scene& s, int count, float spacing, float height, bool flyers) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = s.createObject("Body");
    o.transform().setPosition({float(i % 10) * spacing, height + float(i / 100) * 2.0f, float(i / 10 % 10) * spacing});
    if (i % 3 == 0) {
      o.addComponent<engine::SphereCollider>().radius = 0.5f;
    } else {
      o.addComponent<engine::BoxCollider>();
    }
    if (i % 3 == 2) {
      engine::GameObject& wing = s.createObject("wing", &o);
      wing.transform().setLocalPosition({0.8f, 0, 0});
      wing.addComponent<engine::BoxCollider>().size = {1.0f, 0.2f, 0.5f};
    }
    auto& rb = o.addComponent<engine::Rigidbody>();
    if (flyers) {
      rb.useGravity = false;  // they hold their height, as the game's aircraft do
      o.addComponent<Flyer>(i);
    }
  }
}

void addGround(engine::Scene& s) {
  engine::GameObject& ground = s.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>().size = {400, 1, 400};
}

// An engine with physics in the scene the builder makes, past its first step.
struct World {
  explicit World(const engine::SceneBuilder& build) : physics(eng.addSubsystem<engine::Physics>()) {
    eng.catalogue().add("bench", build);
    eng.loadSceneNow("bench");
    eng.step(kStep);
  }
  engine::Engine eng;
  engine::Physics& physics;
};

void BM_PhysicsStepFallingPile(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  World w([&](engine::Scene& s) {
    addGround(s);
    addBodies(s, bodies, 1.05f, 1.0f, false);  // packed: they collide with each other as they land
  });
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 150 == 0) {  // a fresh drop every 3 s, so bodies stay awake and busy
      state.PauseTiming();
      w.eng.reloadScene();
      w.eng.step(0.0f);  // the reload happens at the end of a frame
      state.ResumeTiming();
    }
    w.eng.step(kStep);
  }
}
BENCHMARK(BM_PhysicsStepFallingPile)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepMovedByCode(benchmark::State& state) {
  const int bodies = static_cast<int>(state.range(0));
  World w([&](engine::Scene& s) {
    addGround(s);
    addBodies(s, bodies, 30.0f, 200.0f, true);
  });
  for (auto _ : state) w.eng.step(kStep);
}
BENCHMARK(BM_PhysicsStepMovedByCode)->Arg(200)->Unit(benchmark::kMicrosecond);

// Static scenery costs a pose and shape check per collider each step.
void BM_PhysicsStepStaticScenery(benchmark::State& state) {
  World w([&](engine::Scene& s) {
    addGround(s);
    for (int i = 0; i < state.range(0); ++i) {
      engine::GameObject& o = s.createObject("Building");
      o.transform().setPosition({float(i % 50) * 8.0f, 5.0f, float(i / 50) * 8.0f});
      o.addComponent<engine::BoxCollider>().size = {4, 10, 4};
    }
    addBodies(s, 200, 30.0f, 200.0f, true);
  });
  for (auto _ : state) w.eng.step(kStep);
}
BENCHMARK(BM_PhysicsStepStaticScenery)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycast(benchmark::State& state) {
  World w([&](engine::Scene& s) {
    addGround(s);
    addBodies(s, static_cast<int>(state.range(0)), 30.0f, 200.0f, false);
  });
  int i = 0;
  for (auto _ : state) {
    const float x = float(i++ % 10) * 30.0f;
    benchmark::DoNotOptimize(w.physics.raycast({x, 500, 0}, {0, -1, 0.3f}));
  }
}
BENCHMARK(BM_PhysicsRaycast)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
