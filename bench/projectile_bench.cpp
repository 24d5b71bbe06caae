// A frame with many projectiles alive at once: launchers on a ring keep N
// rounds in the air over a field of targets (kinematic jets moved by code
// every frame and static buildings), so every physics step sweeps N spheres
// through a world of bodies and some rounds hit and are replaced. Without GL,
// or drawn offscreen at 1280 x 720 from behind the ring, where the seeking
// missiles' smoke trails fan out across the view.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/gui/gui.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "frame_timing.h"
#include "kit/projectile_launcher.h"
#include "kit/projectile_looks.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps `wanted` projectiles alive by shooting whichever launchers can.
class Battery : public engine::Component {
 public:
  std::vector<kit::ProjectileLauncher*> launchers;
  int wanted = 200;

  int alive() const {
    int n = 0;
    for (const auto* l : launchers) n += static_cast<int>(l->inFlight().size());
    return n;
  }

 protected:
  void update() override {
    int n = alive();
    for (auto* l : launchers) {
      if (n >= wanted) break;
      if (l->shoot()) ++n;
    }
  }
};

// Jets that weave, moved by code as the game's carriers move them.
class Weave : public engine::Component {
 public:
  float phase = 0.0f;

 protected:
  void update() override {
    const float t = static_cast<float>(time().time) + phase;
    transform().setPosition(base + glm::vec3(std::sin(t) * 20.0f, std::cos(t * 0.7f) * 5.0f, 0.0f));
  }

 public:
  glm::vec3 base{0.0f};
};

struct Range {
  Range(int wanted, kit::ProjectileKind kind, bool withGl) {
    engine::log::setLevel(engine::log::Level::Warn);
    eng.addSubsystem<engine::Audio>(engine::AudioMode::Silent);
    eng.addSubsystem<engine::Physics>();
    eng.adoptSubsystem(engine::PrefsStore::open(":memory:"));
    renderer = &eng.addSubsystem<engine::RenderSystem>(withGl);
    eng.addSubsystem<engine::Gui>(false);
    eng.catalogue().add("bench", [this, wanted, kind](engine::Scene& s) { build(s, wanted, kind); });
    eng.loadSceneNow("bench");
    for (int i = 0; i < 360; ++i) eng.step(kFrame);  // six seconds: the air fills to its steady state
  }

  void build(engine::Scene& s, int wanted, kit::ProjectileKind kind) {
    engine::GameObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
    cam.transform().setPosition({0, 50, -400});

    engine::GameObject& ground = s.createObject("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<engine::BoxCollider>().size = {4000, 2, 4000};
    for (int i = 0; i < 40; ++i) {  // buildings
      engine::GameObject& b = s.createObject("Building");
      b.transform().setPosition({float(i % 8) * 60.0f - 210.0f, 10.0f, float(i / 8) * 60.0f + 100.0f});
      b.addComponent<engine::BoxCollider>().size = {20, 20, 20};
    }
    for (int i = 0; i < 30; ++i) {  // enemy jets
      engine::GameObject& j = s.createObject("Jet");
      j.setTag("EnemyJet");
      auto& w = j.addComponent<Weave>();
      w.base = {float(i % 6) * 50.0f - 125.0f, 80.0f + float(i / 6) * 15.0f, 300.0f};
      w.phase = float(i);
      j.transform().setPosition(w.base);
      j.addComponent<engine::BoxCollider>().size = {10, 2, 12};
      j.addComponent<engine::Rigidbody>().isKinematic = true;
    }

    const kit::TracerLook tracer = kit::makeTracerLook({1.0f, 0.85f, 0.4f, 1.0f}, 6.0f, 0.15f);
    const engine::Prefab shot([tracer](engine::Scene& sc) -> engine::GameObject& {
      engine::GameObject& o = sc.createObject("Round");
      kit::addTracer(o, tracer);
      return o;
    });
    auto& battery = s.createObject("Battery").addComponent<Battery>();
    battery.wanted = wanted;
    for (int i = 0; i < 60; ++i) {
      engine::GameObject& g = s.createObject("Gun");
      const float a = float(i) / 60.0f * 6.2831853f;
      g.transform().setPosition({std::sin(a) * 150.0f, 40.0f, std::cos(a) * 150.0f - 100.0f});
      g.transform().lookAt({0.0f, 90.0f, 300.0f});
      auto& l = g.addComponent<kit::ProjectileLauncher>();
      l.kind = kind;
      l.projectile = shot;
      l.unlimited = true;
      l.fireInterval = 0.0f;
      l.speed = kind == kit::ProjectileKind::Gun ? 400.0f : 120.0f;
      l.acceleration = 60.0f;
      l.maxSpeed = 300.0f;
      l.lifetime = 5.0f;
      battery.launchers.push_back(&l);
    }
    battery_ = &battery;
  }

  engine::Engine eng;
  engine::RenderSystem* renderer = nullptr;
  Battery* battery_ = nullptr;
};

void BM_ProjectileFrame(benchmark::State& state) {
  const auto kind = static_cast<kit::ProjectileKind>(state.range(1));
  const bool withGl = state.range(2) != 0;
  bool failed = false;
  const auto gl = bench_support::openGl(state, withGl, 1280, 720, failed);
  if (failed) return;
  Range r(static_cast<int>(state.range(0)), kind, withGl);
  if (withGl)
    bench_support::timeFrames(state, r.eng, *r.renderer, true);
  else
    for (auto _ : state) r.eng.step(kFrame);
  state.counters["alive"] = r.battery_->alive();
}
BENCHMARK(BM_ProjectileFrame)
    ->ArgNames({"alive", "kind", "gl"})
    ->Args({200, int(kit::ProjectileKind::Gun), 0})
    ->Args({5000, int(kit::ProjectileKind::Gun), 0})
    ->Args({200, int(kit::ProjectileKind::Seeking), 0})
    ->Args({200, int(kit::ProjectileKind::Seeking), 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
