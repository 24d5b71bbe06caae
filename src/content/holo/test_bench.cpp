#include "content/holo/test_bench.h"

#include "content/aircraft/aircraft_animation.h"
#include "content/combat/enemy_jets.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/holo/test_movers.h"
#include "game/holo/traces.h"
#include "game/missions/auto_destroy.h"
#include "kit/path_mover.h"
#include "kit/projectile_launcher.h"

namespace content {
namespace {

using engine::GameObject;

const glm::vec4 kHologram(0.35f, 0.85f, 1.0f, 0.45f);

engine::MaterialPtr light(const glm::vec4& colour) {
  auto m = engine::makeMaterial(colour, engine::Shading::Additive);
  m->doubleSided = true;
  m->fog = false;
  return m;
}

// A jet's plan in light, about 10 long (nose along +z): a few solids, so the
// hologram costs a software rasteriser next to nothing. Its model carries the
// aircraft's roll animator, so "Multiroling" rolls it.
engine::MeshPtr hologramJetMesh() {
  static const engine::MeshPtr mesh = [] {
    engine::MeshBuilder m;
    m.taperedCylinder(0.5f, 0.35f, 7.0f, 6, engine::trs({0, 0, -0.5f}, {90, 0, 0}));  // the body
    m.cone(0.5f, 2.5f, 6, engine::trs({0, 0, 4.2f}, {90, 0, 0}));                      // the nose
    m.extrude({{0.4f, 1.5f}, {4.6f, -1.6f}, {4.6f, -2.4f}, {0.4f, -2.0f}, {-0.4f, -2.0f}, {-4.6f, -2.4f}, {-4.6f, -1.6f},
               {-0.4f, 1.5f}},
              0.15f, engine::trs({0, 0, 0}, {90, 0, 0}));  // the wings, in plan
    m.extrude({{2.6f, 0.0f}, {0.6f, 0.0f}, {0.0f, 2.2f}, {0.8f, 2.2f}}, 0.12f,
              engine::trs({0, 0.3f, -4.2f}, {0, -90, 0}));  // the fin
    return m.build("Hologram jet");
  }();
  return mesh;
}

GameObject& hologramJet(engine::Scene& s, GameObject* parent, float scale) {
  GameObject& jet = s.createObject("Hologram jet", parent);
  GameObject& model = s.createObject("Model", &jet);
  model.addComponent<engine::MeshRenderer>(hologramJetMesh(), light(kHologram));
  model.addComponent<engine::Animator>().setController(rollController());
  jet.transform().setLocalScale(glm::vec3(scale));
  return jet;
}

// A small block of light, long along its forward axis: it reads from any side.
engine::MeshPtr block(glm::vec3 size, const char* name) {
  engine::MeshBuilder m;
  m.box(size);
  return m.build(name);
}

// A short bolt of light along its forward axis.
engine::Prefab bolt() {
  return engine::Prefab([](engine::Scene& s) -> GameObject& {
    GameObject& b = s.createObject("Test bolt");
    static const engine::MeshPtr mesh = block({0.03f, 0.03f, 0.25f}, "Test bolt");
    b.addComponent<engine::MeshRenderer>(mesh, light({0.3f, 0.9f, 1.0f, 0.7f}));
    return b;
  });
}

// The turntable: a carrier circles under the model, which turns after it and fires on Space.
void buildTurntable(engine::Scene& s, const engine::Transform& view) {
  const glm::vec3 centre = view.transformPoint({7.0f, -5.0f, 12.0f});
  GameObject& carrier = buildPathCarrier(s, "Test carrier", centre + glm::vec3(0, 0, -0.5f),
                                         circleLoop(centre, 0.5f), 0.7f, true);
  carrier.getComponent<kit::PathMover>()->turnSmoothing = 0.0f;

  GameObject& jet = hologramJet(s, nullptr, 0.1f);
  jet.setName("Test jet");
  jet.transform().setPosition(centre);
  jet.addComponent<game::turning>().player_mover_parent = carrier;

  GameObject& muzzle = s.createObject("Test gun", &jet);
  muzzle.transform().setLocalPosition({0.0f, 0.0f, 6.0f});  // at the nose, in the model's units
  auto& gun = muzzle.addComponent<kit::ProjectileLauncher>();
  gun.projectile = bolt();
  gun.muzzles.emplace_back(&muzzle);
  gun.owner = jet;
  gun.unlimited = true;
  gun.fireInterval = 0.12f;
  gun.speed = 9.0f;
  gun.lifetime = 0.7f;
  gun.radius = 0.02f;
  gun.damage = 0;
  gun.inheritVelocity = false;
  jet.addComponent<game::tttt>().wp = gun;
}

// A hologram jet let go far behind the panel every six seconds: it flies
// right across the sky and rolls two seconds in, then it is gone.
void buildFlyBy(engine::Scene& s, const engine::Transform& view) {
  GameObject& generator = s.createObject("Fly-by generator");
  generator.transform().setPosition(view.transformPoint({-150.0f, 95.0f, 260.0f}));
  generator.addComponent<game::EcgGenerator>().EcgPulse = engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& flight = scene.createObject("Fly-by");
    flight.addComponent<game::AutoDestroy>().time = 9.0f;
    GameObject& jet = hologramJet(scene, &flight, 1.5f);
    jet.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // heading right
    jet.addComponent<game::translation>().x = jet.getComponentInChildren<engine::Animator>();
    return flight;
  });
}

// A dot of light let go at the left every six seconds that runs right under the traces.
void buildScanBlip(engine::Scene& s) {
  GameObject& generator = s.createObject("Scan generator");
  generator.transform().setPosition({-30.0f, -1.6f, 40.0f});
  generator.addComponent<game::EcgGenerator>().EcgPulse = engine::Prefab([](engine::Scene& scene) -> GameObject& {
    GameObject& blip = scene.createObject("Scan blip");
    blip.addComponent<game::AutoDestroy>().time = 6.0f;
    GameObject& dot = scene.createObject("Scan dot", &blip);
    dot.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // forward is right
    static const engine::MeshPtr mesh = block({0.14f, 0.14f, 0.6f}, "Scan dot");
    dot.addComponent<engine::MeshRenderer>(mesh, light({0.4f, 0.9f, 1.0f, 0.8f}));
    dot.addComponent<game::hfhhf>();
    return blip;
  });
}

}  // namespace

void buildTestBench(engine::Scene& scene, const engine::Transform& view) {
  buildTurntable(scene, view);
  buildFlyBy(scene, view);
  buildScanBlip(scene);
}

}  // namespace content
