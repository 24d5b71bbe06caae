#include "content/scenes/flighttest_combat.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/combat/effects.h"
#include "content/combat/enemy_jets.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/aircraft/bombing.h"
#include "game/aircraft/bullet.h"
#include "game/missions/hit_markers.h"
#include "game/missions/hit_points.h"
#include "kit/projectile_looks.h"
#include "kit/projectile_launcher.h"

namespace content {
namespace {

using engine::GameObject;

// The player's shots burst where they strike and raise the hit marker; a
// template's look is shared, so every shot copies only its objects.
GameObject& playerShot(engine::Scene& s, const char* name, const HitMarks& marks) {
  GameObject& shot = s.createObject(name);
  shot.addComponent<game::Bullet>().miniExplosion = miniExplosion();
  auto& marker = shot.addComponent<game::HittexOn>();
  marker.hit = marks.hit;
  marker.mis = marks.miss;
  return shot;
}

engine::Prefab roundOf(const CombatLooksPtr& looks, const HitMarks& marks) {
  return engine::Prefab([looks, marks](engine::Scene& s) -> GameObject& {
    GameObject& round = playerShot(s, "Round", marks);
    kit::addTracer(round, looks->playerTracer);
    return round;
  });
}

engine::Prefab missileOf(const CombatLooksPtr& looks, const HitMarks& marks) {
  return engine::Prefab([looks, marks](engine::Scene& s) -> GameObject& {
    GameObject& missile = playerShot(s, "Missile", marks);
    missile.addComponent<engine::MeshRenderer>(looks->missileMesh, looks->painted);
    s.createObject("Motor", &missile).addComponent<engine::MeshRenderer>(looks->motorGlowMesh, looks->motorGlow);
    return missile;
  });
}

engine::Prefab bombOf(const CombatLooksPtr& looks, const HitMarks& marks) {
  return engine::Prefab([looks, marks](engine::Scene& s) -> GameObject& {
    GameObject& bomb = playerShot(s, "Bomb", marks);
    bomb.addComponent<engine::MeshRenderer>(looks->bombMesh, looks->painted);
    return bomb;
  });
}

GameObject& mount(engine::Scene& scene, const std::string& name, GameObject& parent, const glm::vec3& at) {
  GameObject& m = scene.createObject(name, &parent);
  m.transform().setLocalPosition(at);
  return m;
}

kit::ProjectileLauncher& gun(engine::Scene& scene, GameObject& jet, const AircraftParts& parts, const Arms& arms) {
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
  g.projectile = roundOf(arms.looks, arms.marks);
  return g;
}

kit::ProjectileLauncher& missiles(engine::Scene& scene, GameObject& jet, const AircraftParts& parts,
                                  const Arms& arms) {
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
  m.projectile = missileOf(arms.looks, arms.marks);
  return m;
}

// The bay looks straight down, so the bombing ray finds the ground under the jet.
kit::ProjectileLauncher& bombBay(GameObject& bay, GameObject& jet, const Arms& arms) {
  auto& b = bay.addComponent<kit::ProjectileLauncher>();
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
  b.projectile = bombOf(arms.looks, arms.marks);
  return b;
}

// A box target standing on the terrain.
GameObject& groundTarget(engine::Scene& scene, const TerrainSpec& terrain, const CombatLooksPtr& looks,
                         const std::string& name, const char* tag, glm::vec2 at, glm::vec3 size,
                         const engine::MeshPtr& mesh, const engine::MaterialPtr& look, int hitPoints) {
  GameObject& o = scene.createObject(name);
  o.setTag(tag);
  // Sunk a little, so a slope never shows daylight under it.
  o.transform().setPosition({at.x, terrainHeight(terrain, at.x, at.y) + size.y * 0.5f - 3.0f, at.y});
  o.transform().setLocalScale(size);
  o.addComponent<engine::MeshRenderer>(mesh, look);
  o.addComponent<engine::BoxCollider>();
  auto& hp = o.addComponent<game::HitPoints>();
  hp.hitPoints = hitPoints;
  hp.deathEffect = groundWreck(looks, std::max(size.x, size.z));
  return o;
}

}  // namespace

RangeWeapons armPlayer(engine::Scene& scene, GameObject& jet, const AircraftParts& parts, const Arms& arms) {
  GameObject& bay = mount(scene, "Bomb bay", jet, {0, -1.2f, -1.0f});
  bay.transform().setLocalEulerAngles({90, 0, 0});  // forward is straight down
  kit::ProjectileLauncher& bombs = bombBay(bay, jet, arms);
  bay.addComponent<game::bombing>().bbb = bombs;
  return {gun(scene, jet, parts, arms), missiles(scene, jet, parts, arms), bombs};
}

void buildEnemyBase(engine::Scene& scene, const TerrainSpec& terrain, const CombatLooksPtr& looks) {
  engine::MeshBuilder mb;
  mb.box({1, 1, 1});
  const engine::MeshPtr cube = mb.build("enemy base block");
  const auto concrete = engine::makeMaterial({0.55f, 0.5f, 0.42f, 1.0f});
  const auto olive = engine::makeMaterial({0.32f, 0.36f, 0.2f, 1.0f});
  const glm::vec2 c = kEnemyBase;
  groundTarget(scene, terrain, looks, "Enemy hangar", "EnemyBase", c, {60, 22, 40}, cube, concrete, 80);
  groundTarget(scene, terrain, looks, "Enemy depot", "EnemyBase", c + glm::vec2(-120, 90), {36, 16, 36}, cube, concrete, 60);
  groundTarget(scene, terrain, looks, "Enemy radar", "EnemyBase", c + glm::vec2(110, -80), {14, 30, 14}, cube, concrete, 40);
  for (int i = 0; i < 3; ++i)
    groundTarget(scene, terrain, looks, "Enemy truck " + std::to_string(i + 1), "Enemy", c + glm::vec2(-60 + 45 * i, -140),
                 {6, 4, 12}, cube, olive, 30);

  // What the bomb bay's ray counts as ground: a slab over the base.
  GameObject& ground = scene.createObject("Enemy base ground");
  ground.setTag("ground");
  ground.transform().setPosition({c.x, terrainHeight(terrain, c.x, c.y) + 0.5f, c.y});
  ground.addComponent<engine::BoxCollider>().size = {500, 1, 500};
}

GameObject& buildCirclingEnemy(engine::Scene& scene, const CombatLooksPtr& looks) {
  constexpr int kPoints = 16;
  constexpr float kSpeed = 110.0f;
  std::vector<glm::vec3> loop;
  for (int i = 0; i < kPoints; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kPoints;
    loop.push_back({kCircleRadius * std::sin(a), kCircleHeight, kCircleCentreZ + kCircleRadius * std::cos(a)});
  }
  GameObject& carrier = buildPathCarrier(scene, "Enemy carrier", loop.back(), loop, kSpeed, true);
  return *buildEnemyJet(scene, looks, 0, carrier, kSpeed).jet;
}

}  // namespace content
