/*
 * Assembles ground targets from code-built meshes and attaches the components that make them act.
 * The vehicle, turrets and buildings go through placed() for a root object, addMesh() for their
 * looks and makeTarget() for hit points, collider and smoke. The two turrets then add a second,
 * turning object through turretHead(), which returns a launcher that has no round yet, so the
 * builder must fill it in. The depot differs: it has no hit points or mesh of its own and only
 * hands its spawner a prefab of a tank. Objects are created in the scene; callers get plain
 * references or pointers to them.
 */
#include "content/combat/ground_targets.h"

#include <string>

#include "content/combat/effects.h"
#include "content/combat/weapons.h"
#include "content/sounds.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/patrol_behaviorah.h"
#include "game/missions/spawner.h"
#include "game/missions/turretfire.h"
#include "kit/projectile_launcher.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MeshBuilder;
using engine::trs;

const glm::vec4 kOliveDrab{0.32f, 0.35f, 0.22f, 1.0f};
const glm::vec4 kDarkOlive{0.22f, 0.24f, 0.16f, 1.0f};
const glm::vec4 kSand{0.62f, 0.56f, 0.42f, 1.0f};
const glm::vec4 kConcrete{0.55f, 0.54f, 0.50f, 1.0f};
const glm::vec4 kRust{0.45f, 0.22f, 0.14f, 1.0f};
const glm::vec4 kSteel{0.25f, 0.26f, 0.27f, 1.0f};
const glm::vec4 kRed{0.72f, 0.10f, 0.08f, 1.0f};
const glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};

// The base colour is plain white because the parts bring their own colours, set with color() on
// the MeshBuilder.
engine::MaterialPtr paint() { return engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true); }

void addMesh(GameObject& o, const MeshBuilder& mb, const std::string& name) {
  o.addComponent<engine::MeshRenderer>(mb.build(name), paint());
}

// Hit points, a collider box, damage smoke and the ruin it leaves.
void makeTarget(engine::Scene& scene, const CombatLooksPtr& looks, GameObject& o, int hitPoints,
                const glm::vec3& boxSize, const glm::vec3& boxCentre) {
  // The box is in the object's own space. Callers put its centre at half its height, so it stands
  // on the ground: the truck's box is 3 high, centred at 1.5, and spans 0 to 3.
  auto& box = o.addComponent<engine::BoxCollider>();
  box.size = boxSize;
  box.center = boxCentre;
  // The ruin is sized by the longer horizontal side: a hangar of 34 by 28 asks for 34, the truck
  // of 3.4 by 8.8 for 8.8.
  addHitPoints(o, hitPoints, groundWreck(looks, std::max(boxSize.x, boxSize.z)));
  auto& smoke = o.addComponent<game::smokeActivator>();
  smoke.DamageSmoke = damageSmoke(scene, o, {0, boxSize.y * 0.8f, 0});
  // A turn of -90 about x points the emitter's local z axis straight up, so the smoke rises
  // instead of streaming out level.
  smoke.DamageSmoke->transform().setLocalEulerAngles({-90, 0, 0});
}

// Makes a root object, so position and heading are world values. The heading turns it about y
// alone, which keeps whatever stands on it upright.
GameObject& placed(engine::Scene& scene, const std::string& name, const glm::vec3& at, float heading = 0.0f) {
  GameObject& o = scene.createObject(name);
  o.transform().setPosition(at);
  o.transform().setEulerAngles({0, heading, 0});
  return o;
}

// The turning head of a turret: Turretfire and its launcher; muzzles at the barrel tips.
kit::ProjectileLauncher& turretHead(engine::Scene& scene, GameObject& turret, float height, const MeshBuilder& look,
                                    const std::string& name, const std::vector<glm::vec3>& muzzles, int range,
                                    float delay) {
  // The head is a child of the turret, so it can turn while the base stays still, and it goes
  // wherever the turret goes.
  GameObject& head = scene.createObject(name + " head", &turret);
  head.transform().setLocalPosition({0, height, 0});
  addMesh(head, look, name + " head");
  auto& launcher = head.addComponent<kit::ProjectileLauncher>();
  launcher.unlimited = true;
  // The owner is the turret's root, which carries the collider and the hit points, not the head
  // that holds the launcher.
  launcher.owner = turret;
  // Muzzles are children of the head, so their places, given in the head's space, swing with the
  // barrels.
  for (std::size_t i = 0; i < muzzles.size(); ++i) {
    GameObject& m = scene.createObject(name + " muzzle " + std::to_string(i + 1), &head);
    m.transform().setLocalPosition(muzzles[i]);
    launcher.muzzles.emplace_back(&m);
  }
  // Turretfire has its own delay beside the launcher's fireInterval. Both turrets here keep the
  // delay longer than the interval (0.12 against 0.1, 7 against 1), so the delay sets the pace.
  auto& fire = head.addComponent<game::Turretfire>();
  fire.Range = range;
  fire.weapon = launcher;
  fire.delay = delay;
  return launcher;
}

}  // namespace

// The truck starts on the first point of the ring. An empty ring is accepted: the truck then
// stands at the world origin and its patrol gets no points.
GameObject& buildPatrolVehicle(engine::Scene& scene, const CombatLooksPtr& looks, const std::vector<glm::vec3>& ring,
                               float speed) {
  const glm::vec3 start = ring.empty() ? glm::vec3(0.0f) : ring.front();
  GameObject& truck = placed(scene, "Patrol vehicle", start);
  MeshBuilder mb;
  mb.color(kOliveDrab).box({3.2f, 1.6f, 6.5f}, trs({0, 1.5f, -0.6f}));
  mb.color(kDarkOlive).box({3.0f, 1.7f, 2.2f}, trs({0, 1.6f, 3.3f}));
  mb.color({0.2f, 0.28f, 0.32f, 1.0f}).box({2.6f, 0.6f, 0.1f}, trs({0, 2.0f, 4.42f}));
  // The cylinder stands along y, so 80 degrees about x lays the barrel forward with its tip 10
  // degrees above level.
  mb.color(kSteel).cylinder(0.18f, 2.4f, 8, trs({0, 3.0f, -1.0f}, {80, 0, 0}));  // a roof gun
  mb.color(kDarkOlive).box({1.2f, 0.6f, 1.2f}, trs({0, 2.5f, -1.2f}));
  // Three axles by two sides give six wheels. Their centres are as high as their radius, 0.65, so
  // they touch the ground.
  for (const float z : {-3.0f, -0.8f, 3.2f})
    for (const float x : {-1.6f, 1.6f}) mb.color(kTyre).cylinder(0.65f, 0.5f, 10, trs({x, 0.65f, z}, {0, 0, 90}));
  addMesh(truck, mb, "patrol vehicle");
  makeTarget(scene, looks, truck, 40, {3.4f, 3.0f, 8.8f}, {0, 1.5f, 0});
  auto& body = truck.addComponent<engine::Rigidbody>();
  body.isKinematic = true;  // driven by its patrol
  body.useGravity = false;

  auto& patrol = truck.addComponent<game::PatrolBehaviorah>();
  patrol.patrolWalkSpeed = speed;
  // Each point is a root object of its own. As a child of the truck it would move along with it
  // and could never be reached.
  for (std::size_t i = 0; i < ring.size(); ++i)
    patrol.patrolPoints.emplace_back(&placed(scene, "Patrol point " + std::to_string(i + 1), ring[i]));
  return truck;
}

GameObject& buildAntiAircraftGun(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at, int range) {
  GameObject& turret = placed(scene, "Anti-aircraft gun", at);
  MeshBuilder base;
  base.color(kSand).taperedCylinder(5.0f, 4.4f, 1.4f, 14, trs({0, 0.7f, 0}));  // sandbag ring
  base.color(kConcrete).cylinder(3.2f, 1.6f, 12, trs({0, 0.8f, 0}));
  base.color(kSteel).cylinder(1.2f, 1.4f, 10, trs({0, 2.1f, 0}));
  addMesh(turret, base, "flak base");
  // Collider and hit points sit on the fixed base, so they do not turn with the head.
  makeTarget(scene, looks, turret, 80, {9.0f, 2.8f, 9.0f}, {0, 1.4f, 0});

  MeshBuilder head;
  head.color(kOliveDrab).box({2.8f, 1.4f, 2.6f});
  head.color(kDarkOlive).box({3.4f, 0.3f, 0.8f}, trs({0, -0.4f, -0.6f}));
  // Each barrel is 4.4 long about z 3.2 and ends at 5.4, its thicker collar ends at 5.5, and the
  // muzzles below sit at 5.6, just clear of both. Move them together.
  for (const float x : {-0.55f, 0.55f}) {
    head.color(kSteel).cylinder(0.16f, 4.4f, 8, trs({x, 0.2f, 3.2f}, {90, 0, 0}));
    head.color(kSteel).cylinder(0.26f, 0.6f, 8, trs({x, 0.2f, 5.2f}, {90, 0, 0}));
  }
  auto& gun = turretHead(scene, turret, 3.6f, head, "Anti-aircraft gun", {{-0.55f, 0.2f, 5.6f}, {0.55f, 0.2f, 5.6f}},
                         range, 0.12f);
  // Rounds live 2.6 s at 650 units/s, about 1690 units, which is past the default range of 1300. A
  // much longer range needs a longer lifetime too.
  armEnemyCannon(gun, looks, 3, 2.6f, 0.6f);
  return turret;
}

GameObject& buildMissileSite(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at, int range) {
  GameObject& site = placed(scene, "Missile site", at);
  MeshBuilder base;
  base.color(kConcrete).box({8.0f, 1.2f, 8.0f}, trs({0, 0.6f, 0}));
  base.color(kOliveDrab).box({5.0f, 1.6f, 5.0f}, trs({0, 2.0f, 0}));
  base.color(kSteel).cylinder(0.9f, 1.4f, 10, trs({0, 3.4f, 0}));
  addMesh(site, base, "missile site base");
  makeTarget(scene, looks, site, 90, {8.0f, 3.2f, 8.0f}, {0, 1.6f, 0});

  MeshBuilder head;
  head.color(kOliveDrab).box({3.6f, 0.6f, 2.0f});
  // The tubes reach from z -1.8 to 3.8, with a red cap on the front; the muzzles at 4.3 start a
  // missile just ahead of it.
  for (const float x : {-1.0f, 1.0f}) {
    head.color(kDarkOlive).box({1.0f, 1.0f, 5.6f}, trs({x, 0.8f, 1.0f}));
    head.color(kRed).box({0.7f, 0.7f, 0.1f}, trs({x, 0.8f, 3.82f}));
  }
  auto& sam =
      turretHead(scene, site, 4.4f, head, "Missile site", {{-1.0f, 0.8f, 4.3f}, {1.0f, 0.8f, 4.3f}}, range, 7.0f);
  sam.kind = kit::ProjectileKind::Seeking;
  // From 60 the missile gains 140 a second and tops out at 300 after about 1.7 s. In nine seconds
  // it covers some 2500 units, more than the default range of 1800.
  sam.speed = 60.0f;
  sam.acceleration = 140.0f;
  sam.maxSpeed = 300.0f;
  sam.damage = 30;
  sam.lifetime = 9.0f;
  sam.radius = 1.5f;
  sam.tag = "missile";
  sam.destroyOnImpact = false;
  sam.fireInterval = 1.0f;
  sam.inheritVelocity = false;
  sam.targetTag = "Player";
  sam.seekConeDegrees = 60.0f;
  // Seeking reaches half as far again as firing, 2700 for a range of 1800, so a target that flies
  // outward after the launch can still be followed.
  sam.seekRange = static_cast<float>(range) * 1.5f;
  // At 300 units/s this rate gives a turning circle of about 380 units in radius.
  sam.turnRateDegrees = 45.0f;  // an aircraft that weaves hard can still shake it off
  sam.projectile = missileRound(looks, false);
  sam.shotSound = missileLaunch();
  sam.hideMarkers = [] { return true; };  // the player sees incoming missiles, not their lock boxes
  return site;
}

std::vector<GameObject*> buildEnemyBase(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& centre,
                                        float heading) {
  std::vector<GameObject*> buildings;
  // Offsets are turned by the heading first and then moved to the centre. With a heading of 180
  // the bunker's offset (45, 0, -6) lands at (-45, 0, 6) from the centre. Each building takes the
  // same heading, so the base turns as one piece.
  const glm::mat4 layout = trs(centre, {0, heading, 0});
  auto at = [&](const glm::vec3& offset) { return glm::vec3(layout * glm::vec4(offset, 1.0f)); };
  auto building = [&](const std::string& name, const glm::vec3& offset, const MeshBuilder& mb, int hp,
                      const glm::vec3& box) {
    GameObject& b = placed(scene, name, at(offset), heading);
    b.setTag("EnemyBase");
    addMesh(b, mb, name);
    makeTarget(scene, looks, b, hp, box, {0, box.y * 0.5f, 0});
    buildings.push_back(&b);
  };

  for (const float x : {-45.0f, 0.0f}) {
    MeshBuilder hangar;
    hangar.color(kDarkOlive).box({34.0f, 10.0f, 28.0f}, trs({0, 5.0f, 0}));
    // The scale acts before the rotation, so 0.45 on the cylinder's z becomes its height once it
    // lies down. The roof rises 17 x 0.45 = 7.65 above y 10, to 17.65, which the 18-high collider
    // covers.
    hangar.color(kOliveDrab).cylinder(17.0f, 28.0f, 16, trs({0, 10.0f, 0}, {90, 0, 0}, {1.0f, 1.0f, 0.45f}));
    hangar.color(kSteel).box({22.0f, 8.5f, 0.3f}, trs({0, 4.25f, 14.1f}));
    hangar.color(kRed).box({6.0f, 2.0f, 0.3f}, trs({0, 12.0f, 14.15f}));
    building(x < 0.0f ? "Hangar west" : "Hangar east", {x, 0, 0}, hangar, 160, {34.0f, 18.0f, 28.0f});
  }
  MeshBuilder bunker;
  bunker.color(kConcrete).box({18.0f, 6.0f, 14.0f}, trs({0, 3.0f, 0}));
  bunker.color(kSand).wedge({18.0f, 3.0f, 5.0f}, trs({0, 1.5f, 9.5f}));
  bunker.color({0.1f, 0.1f, 0.1f, 1.0f}).box({10.0f, 1.0f, 0.2f}, trs({0, 4.0f, 7.05f}));
  building("Command bunker", {45.0f, 0, -6.0f}, bunker, 140, {18.0f, 6.0f, 14.0f});

  MeshBuilder radar;
  radar.color(kSteel).taperedCylinder(1.6f, 0.6f, 22.0f, 8, trs({0, 11.0f, 0}));
  radar.color(kConcrete).box({7.0f, 2.0f, 7.0f}, trs({0, 1.0f, 0}));
  radar.color({0.8f, 0.8f, 0.78f, 1.0f}).box({12.0f, 3.5f, 0.4f}, trs({0, 23.0f, 0}, {-15, 0, 0}));
  radar.color(kRed).sphere(0.6f, 4, 8, trs({0, 25.5f, 0}));
  building("Radar mast", {20.0f, 0, 40.0f}, radar, 90, {7.0f, 25.0f, 7.0f});
  return buildings;
}

GameObject& buildSpawner(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at, int count,
                         int radius) {
  // A fuel tank lying along x, 1 unit long before the spawner stretches it
  // 5 to 19 times; one mesh and one material for every tank.
  MeshBuilder mb;
  // Turned 90 degrees about z, the cylinder lies along x, the axis that is stretched. Its centre
  // height equals its radius, so it rests on the ground.
  mb.color(kRust).cylinder(1.4f, 1.0f, 12, trs({0, 1.4f, 0}, {0, 0, 90}));
  mb.color(kSteel).box({1.0f, 0.3f, 2.2f}, trs({0, 0.15f, 0}));
  auto mesh = mb.build("fuel tank");
  auto material = paint();
  const engine::Prefab groundBurst = groundWreck(looks, 6.0f);
  // The prefab captures mesh, material and burst by value, because tanks are built from it after
  // this function has returned.
  const engine::Prefab tank([mesh, material, groundBurst](engine::Scene& s) -> GameObject& {
    GameObject& t = s.createObject("Fuel tank");
    t.setTag("Enemy");
    t.addComponent<engine::MeshRenderer>(mesh, material);
    auto& box = t.addComponent<engine::BoxCollider>();
    // One unit long on x like the unstretched mesh, and as high and deep as the cylinder's
    // diameter of 2.8.
    box.size = {1.0f, 2.8f, 2.8f};
    box.center = {0, 1.4f, 0};
    auto& body = t.addComponent<engine::Rigidbody>();  // dropped in from above, it settles on the ground
    body.mass = 3000.0f;
    body.drag = 0.5f;
    body.angularDrag = 2.0f;
    // Tanks skip makeTarget(), so they show no damage smoke, and their burst has one fixed size
    // whatever the stretch.
    addHitPoints(t, 20, groundBurst);
    return t;
  });

  GameObject& depot = placed(scene, "Fuel depot", at);
  auto& spawner = depot.addComponent<game::Spawner>();
  spawner.Objectman = tank;
  spawner.enemyCount = static_cast<float>(count);
  spawner.radiun = radius;
  spawner.timeSpawnMax = 30;
  return depot;
}

}  // namespace content
