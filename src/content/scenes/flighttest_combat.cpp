#include "content/scenes/flighttest_combat.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/missions/hit_points.h"
#include "kit/path_mover.h"
#include "kit/projectile_launcher.h"

namespace content {
namespace {

using engine::GameObject;

// A projectile template drawing one shared mesh: every shot copies only its object.
engine::Prefab shotOf(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material) {
  return engine::Prefab([name, mesh, material](engine::Scene& s) -> GameObject& {
    GameObject& shot = s.createObject(name);
    shot.addComponent<engine::MeshRenderer>(mesh, material);
    return shot;
  });
}

GameObject& mount(engine::Scene& scene, const std::string& name, GameObject& parent, const glm::vec3& at) {
  GameObject& m = scene.createObject(name, &parent);
  m.transform().setLocalPosition(at);
  return m;
}

kit::ProjectileLauncher& gun(engine::Scene& scene, GameObject& jet, const AircraftParts& parts) {
  const glm::vec3 nose = parts.gunMuzzle ? parts.gunMuzzle->transform().localPosition() : glm::vec3(0, 0, 7);
  GameObject& object = mount(scene, "Gun", jet, {0, 0, 0});
  object.setTag("gunl");
  auto& g = object.addComponent<kit::ProjectileLauncher>();
  g.muzzles = {mount(scene, "Gun muzzle L", object, nose + glm::vec3(-0.7f, 0, 0)),
               mount(scene, "Gun muzzle R", object, nose + glm::vec3(0.7f, 0, 0))};
  g.kind = kit::ProjectileKind::Gun;
  g.speed = 600.0f;
  g.damage = 10;
  g.lifetime = 2.5f;
  g.radius = 0.5f;
  g.tag = "Bullet";
  g.ammunition = g.maxAmmunition = 400;
  g.fireInterval = 0.07f;
  g.reloadTime = 4.0f;
  g.owner = jet;
  engine::MeshBuilder mb;
  mb.box({0.18f, 0.18f, 6.0f}, engine::trs({0, 0, -3.0f}));
  g.projectile = shotOf("Round", mb.build("tracer"), engine::makeMaterial({1.0f, 0.85f, 0.35f, 1.0f}, engine::Shading::Unlit));
  return g;
}

kit::ProjectileLauncher& missiles(engine::Scene& scene, GameObject& jet, const AircraftParts& parts) {
  GameObject& object = mount(scene, "Missiles", jet, {0, 0, 0});
  object.setTag("missilel");
  auto& m = object.addComponent<kit::ProjectileLauncher>();
  for (GameObject* pylon : {parts.leftPylon, parts.rightPylon})
    if (pylon) m.muzzles.push_back(*pylon);
  m.kind = kit::ProjectileKind::Seeking;
  m.speed = 120.0f;
  m.acceleration = 300.0f;
  m.maxSpeed = 750.0f;
  m.damage = 60;
  m.lifetime = 7.0f;
  m.radius = 1.0f;
  m.tag = "missile";
  m.targetTag = "EnemyJet";
  m.seekConeDegrees = 25.0f;
  m.seekRange = 1800.0f;
  m.turnRateDegrees = 110.0f;
  m.ammunition = m.maxAmmunition = 6;
  m.finite = true;
  m.fireInterval = 0.9f;
  m.owner = jet;
  engine::MeshBuilder mb;
  mb.cylinder(0.18f, 3.2f, 8, engine::trs({}, {90, 0, 0})).cone(0.18f, 0.6f, 8, engine::trs({0, 0, 1.9f}, {90, 0, 0}));
  m.projectile = shotOf("Missile", mb.build("missile"), engine::makeMaterial({0.85f, 0.87f, 0.9f, 1.0f}));
  return m;
}

// The bay looks straight down, so the bombing ray finds the ground under the jet.
kit::ProjectileLauncher& bombBay(engine::Scene& scene, GameObject& jet) {
  GameObject& object = mount(scene, "Bomb bay", jet, {0, -1.2f, -1.0f});
  object.transform().setLocalEulerAngles({90, 0, 0});
  auto& b = object.addComponent<kit::ProjectileLauncher>();
  b.kind = kit::ProjectileKind::Bomb;
  b.speed = 5.0f;
  b.gravity = 30.0f;
  b.damage = 120;
  b.lifetime = 12.0f;
  b.radius = 1.5f;
  b.tag = "Bullet";
  b.ammunition = b.maxAmmunition = 8;
  b.fireInterval = 0.5f;
  b.reloadTime = 10.0f;
  b.owner = jet;
  engine::MeshBuilder mb;
  mb.cylinder(0.35f, 2.4f, 10, engine::trs({}, {90, 0, 0}));
  b.projectile = shotOf("Bomb", mb.build("bomb"), engine::makeMaterial({0.3f, 0.33f, 0.3f, 1.0f}));
  return b;
}

// A box target standing on the terrain.
GameObject& groundTarget(engine::Scene& scene, const TerrainSpec& terrain, const std::string& name, const char* tag,
                         glm::vec2 at, glm::vec3 size, const engine::MeshPtr& mesh, const engine::MaterialPtr& look,
                         int hitPoints) {
  GameObject& o = scene.createObject(name);
  o.setTag(tag);
  // Sunk a little, so a slope never shows daylight under it.
  o.transform().setPosition({at.x, terrainHeight(terrain, at.x, at.y) + size.y * 0.5f - 3.0f, at.y});
  o.transform().setLocalScale(size);
  o.addComponent<engine::MeshRenderer>(mesh, look);
  o.addComponent<engine::BoxCollider>();
  o.addComponent<game::HitPoints>().hitPoints = hitPoints;
  return o;
}

}  // namespace

RangeWeapons armPlayer(engine::Scene& scene, GameObject& jet, const AircraftParts& parts) {
  return {gun(scene, jet, parts), missiles(scene, jet, parts), bombBay(scene, jet)};
}

void buildEnemyBase(engine::Scene& scene, const TerrainSpec& terrain) {
  engine::MeshBuilder mb;
  mb.box({1, 1, 1});
  const engine::MeshPtr cube = mb.build("enemy base block");
  const auto concrete = engine::makeMaterial({0.55f, 0.5f, 0.42f, 1.0f});
  const auto olive = engine::makeMaterial({0.32f, 0.36f, 0.2f, 1.0f});
  const glm::vec2 c = kEnemyBase;
  groundTarget(scene, terrain, "Enemy hangar", "EnemyBase", c, {60, 22, 40}, cube, concrete, 80);
  groundTarget(scene, terrain, "Enemy depot", "EnemyBase", c + glm::vec2(-120, 90), {36, 16, 36}, cube, concrete, 60);
  groundTarget(scene, terrain, "Enemy radar", "EnemyBase", c + glm::vec2(110, -80), {14, 30, 14}, cube, concrete, 40);
  for (int i = 0; i < 3; ++i)
    groundTarget(scene, terrain, "Enemy truck " + std::to_string(i + 1), "Enemy", c + glm::vec2(-60 + 45 * i, -140),
                 {6, 4, 12}, cube, olive, 30);

  // What the bomb bay's ray counts as ground: a slab over the base.
  GameObject& ground = scene.createObject("Enemy base ground");
  ground.setTag("ground");
  ground.transform().setPosition({c.x, terrainHeight(terrain, c.x, c.y) + 0.5f, c.y});
  ground.addComponent<engine::BoxCollider>().size = {500, 1, 500};
}

GameObject& buildCirclingEnemy(engine::Scene& scene) {
  GameObject& carrier = scene.createObject("Enemy carrier");
  auto& mover = carrier.addComponent<kit::PathMover>();
  constexpr int kPoints = 16;
  for (int i = 0; i < kPoints; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
    mover.waypoints.push_back({kCircleRadius * std::sin(a), kCircleHeight, 1200.0f + kCircleRadius * std::cos(a)});
  }
  mover.loop = true;
  mover.speed = 110.0f;
  mover.turnSmoothing = 0.6f;
  carrier.transform().setPosition(mover.waypoints.back());

  GameObject& jet = buildAircraft(scene, aircraftSpec(2), &carrier);
  jet.setTag("EnemyJet");
  auto& body = jet.addComponent<engine::Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  jet.addComponent<engine::BoxCollider>().size = {11, 3, 15};
  jet.addComponent<game::HitPoints>().hitPoints = 100;
  return jet;
}

}  // namespace content
