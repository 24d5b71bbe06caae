/*
 * Defines the rounds that guns, missiles and bombs fire, and sets up the launchers that fire them.
 * The round builders go through roundPrefab(), which wraps mesh, motor glow and impact components
 * in a prefab; the player flag decides whether a round also carries a hit marker and a cash bonus.
 * The launcher builders hang an object on the jet, set its ballistics and give it one of those
 * prefabs, while armEnemyCannon() fills in a launcher that already exists. Launchers leave
 * destroyOnImpact off, because the Bullet on each round ends it.
 */
#include "content/combat/weapons.h"

#include "content/combat/effects.h"
#include "content/hud/weapon_hud_common.h"
#include "content/sounds.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/aircraft/bullet.h"
#include "game/missions/collision_cash_checker.h"
#include "game/missions/gui.h"
#include "game/missions/hit_markers.h"
#include "kit/projectile_launcher.h"

namespace content {
namespace {

using engine::GameObject;

// What every round does on impact, and what the player's rounds add: the
// marker and the cash bonus. The Bullet decides what its impact uses up.
void addImpactBehaviours(GameObject& round, bool player, int hitCash, const engine::Prefab& impact) {
  round.addComponent<game::Bullet>().miniExplosion = impact;
  // Hostile rounds stop here: they explode, but show no marker and pay nothing.
  if (!player) return;
  auto& marker = round.addComponent<game::HittexOn>();
  marker.hit = hitMarkerSprite();
  marker.mis = missMarkerSprite();
  round.addComponent<game::CollisionCashChecker>().Amount = hitCash;
}

// The lambda copies what it needs, but of the name only the pointer, so pass a string literal or
// something else that outlives the prefab. The impact effect is made once and shared by the
// rounds.
engine::Prefab roundPrefab(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material, bool player,
                           int hitCash, engine::MeshPtr glowMesh = nullptr, engine::MaterialPtr glow = nullptr) {
  const engine::Prefab impact = miniExplosion();
  return engine::Prefab([=](engine::Scene& scene) -> GameObject& {
    GameObject& round = scene.createObject(name);
    round.addComponent<engine::MeshRenderer>(mesh, material);
    // The glow is a child object, so it flies with the round; without a glow mesh there is none,
    // as for bullets and bombs.
    if (glowMesh) scene.createObject("Motor", &round).addComponent<engine::MeshRenderer>(glowMesh, glow);
    addImpactBehaviours(round, player, hitCash, impact);
    return round;
  });
}

GameObject& mount(engine::Scene& scene, const char* name, GameObject& parent, const glm::vec3& localPosition) {
  GameObject& m = scene.createObject(name, &parent);
  m.transform().setLocalPosition(localPosition);
  return m;
}

// A muzzle at a named mount of the airframe, or at a fallback place on the jet.
GameObject& muzzleAt(engine::Scene& scene, const char* name, GameObject& jet, GameObject* part,
                     const glm::vec3& fallback) {
  // The part may sit at any depth in the model, so its world position is converted into the jet's
  // space. Only the position is taken: the muzzle is a child of the jet and keeps the jet's
  // direction. The fallback is already in that space.
  const glm::vec3 at = part ? jet.transform().inverseTransformPoint(part->transform().position()) : fallback;
  return mount(scene, name, jet, at);
}

}  // namespace

// The flag picks the tracer as well as the impact behaviour. For an enemy round hitCash has no
// effect.
engine::Prefab gunRound(const CombatLooksPtr& looks, bool player, int hitCash) {
  const kit::TracerLook& tracer = player ? looks->playerTracer : looks->enemyTracer;
  return roundPrefab("Gun round", tracer.mesh, tracer.material, player, hitCash);
}

void armEnemyCannon(kit::ProjectileLauncher& gun, const CombatLooksPtr& looks, int damage, float lifetime,
                    float volume) {
  // Sets the ballistics, round and sound only. Muzzles, owner and ammunition are left as they
  // were, so the caller must see to them. Reach is 650 times the lifetime.
  gun.kind = kit::ProjectileKind::Gun;
  gun.speed = 650.0f;
  gun.damage = damage;
  gun.lifetime = lifetime;
  gun.radius = 0.6f;
  gun.tag = "Bullet";
  gun.destroyOnImpact = false;
  gun.fireInterval = 0.1f;
  gun.inheritVelocity = false;
  gun.projectile = gunRound(looks, false);
  gun.shotSound = flakCannon();
  gun.shotVolume = volume;
}

engine::Prefab missileRound(const CombatLooksPtr& looks, bool player, int hitCash) {
  return roundPrefab("Missile", looks->missileMesh, looks->painted, player, hitCash, looks->motorGlowMesh,
                     looks->motorGlow);
}

// A bomb counts as the player's, so it shows hit markers, but its cash bonus is 0.
engine::Prefab bombRound(const CombatLooksPtr& looks) {
  return roundPrefab("Bomb", looks->bombMesh, looks->painted, true, 0);
}

// Handed to launchers as a function, not as a value, so the flags are read afresh whenever it is
// called. One of them is enough to hide the markers.
bool missionMarkersHidden() { return game::gui::p || game::gui::MComp || game::gui::MFail; }

PlayerWeapons addPlayerWeapons(engine::Scene& scene, const CombatLooksPtr& looks, GameObject& jet,
                               const AircraftParts& parts, const PlayerWeaponTuning& tuning) {
  PlayerWeapons w;

  GameObject& rack = mount(scene, "Missile launcher", jet, {0, -0.6f, 0});
  rack.setTag("missilel");
  auto& missiles = rack.addComponent<kit::ProjectileLauncher>();
  missiles.kind = tuning.seekingMissiles ? kit::ProjectileKind::Seeking : kit::ProjectileKind::Rocket;
  // Sets the load and its ceiling together, so the launcher starts full.
  missiles.ammunition = missiles.maxAmmunition = tuning.missiles;
  missiles.finite = true;  // restocked only from the stored "Missiles"
  missiles.fireInterval = 0.8f;
  missiles.speed = 180.0f;
  // Top speed comes after (760 - 180) / 320, about 1.8 s. Over its five seconds a missile covers
  // some 3270 units, about twice its seek range.
  missiles.acceleration = 320.0f;
  missiles.maxSpeed = 760.0f;
  missiles.damage = tuning.missileDamage;
  missiles.lifetime = 5.0f;
  missiles.radius = 1.2f;
  missiles.tag = "missile";
  missiles.destroyOnImpact = false;  // the Bullet on the missile decides
  missiles.targetTag = "EnemyJet";
  missiles.seekConeDegrees = 22.0f;
  missiles.seekRange = 1600.0f;
  missiles.turnRateDegrees = 110.0f;
  missiles.projectile = missileRound(looks, true, tuning.hitCash);
  missiles.shotSound = missileLaunch();
  missiles.shotVolume = 0.8f;
  missiles.hideMarkers = missionMarkersHidden;
  // The rails are children of the jet, not of the rack, because their positions are worked out in
  // the jet's space.
  missiles.muzzles = {&muzzleAt(scene, "Left missile rail", jet, parts.leftPylon, {-2.2f, -0.5f, -0.5f}),
                      &muzzleAt(scene, "Right missile rail", jet, parts.rightPylon, {2.2f, -0.5f, -0.5f})};
  w.missiles = &missiles;

  GameObject& gunObject = mount(scene, "Gun", jet, {0, -0.4f, 2.0f});
  gunObject.setTag("gunl");
  auto& gun = gunObject.addComponent<kit::ProjectileLauncher>();
  gun.kind = kit::ProjectileKind::Gun;
  gun.ammunition = gun.maxAmmunition = tuning.gunRounds;
  // About 14 rounds a second. Each lives 1.5 s at 1100 units/s and so reaches 1650 units.
  gun.fireInterval = 0.07f;
  // Unlike the missiles, the gun is not marked finite and has a reload time instead.
  gun.reloadTime = 3.0f;
  gun.speed = 1100.0f;
  gun.damage = tuning.gunDamage;
  gun.lifetime = 1.5f;
  gun.radius = 0.8f;  // a near miss on a weaving jet still counts: the game is arcade, not ballistics
  gun.tag = "Bullet";
  gun.destroyOnImpact = false;
  gun.projectile = gunRound(looks, true, tuning.hitCash);
  gun.shotSound = gunShot();
  gun.shotVolume = 0.35f;
  // One offset, mirrored, keeps the two muzzles level and evenly spaced about the centre line.
  const float rootX = 1.1f;
  gun.muzzles = {&mount(scene, "Left gun muzzle", jet, {-rootX, -0.45f, 2.5f}),
                 &mount(scene, "Right gun muzzle", jet, {rootX, -0.45f, 2.5f})};
  w.gun = &gun;
  return w;
}

kit::ProjectileLauncher& addGuidedMissile(engine::Scene& scene, const CombatLooksPtr& looks, GameObject& jet) {
  GameObject& rail = mount(scene, "Guided missile rail", jet, {0, -0.9f, 0.5f});
  rail.setTag("guided");
  auto& guided = rail.addComponent<kit::ProjectileLauncher>();
  guided.kind = kit::ProjectileKind::Seeking;
  guided.ammunition = guided.maxAmmunition = 0;  // the mission controller loads the stored stock
  guided.finite = true;
  guided.fireInterval = 1.0f;
  guided.speed = 200.0f;
  guided.acceleration = 380.0f;
  guided.maxSpeed = 900.0f;
  guided.damage = 500;  // whatever it reaches goes down
  guided.lifetime = 8.0f;
  guided.radius = 1.6f;
  guided.tag = "missile";
  guided.destroyOnImpact = false;
  guided.targetTag = "EnemyJet";
  guided.seekConeDegrees = 60.0f;  // it picks its own target well off the nose
  guided.seekRange = 2600.0f;
  // Even at 900 units/s this allows a turning circle of about 260 units in radius, tighter than
  // the ordinary missile's 400 or so at 760.
  guided.turnRateDegrees = 200.0f;
  guided.projectile = missileRound(looks, true);
  guided.shotSound = missileLaunch();
  guided.shotVolume = 0.9f;
  guided.hideMarkers = missionMarkersHidden;
  // The rail object serves as its own single muzzle, so moving it moves the launch point.
  guided.muzzles = {&rail};
  return guided;
}

// Hangs the bay below the jet's middle and returns its launcher, so the caller can still adjust
// it.
kit::ProjectileLauncher& addBombBay(engine::Scene& scene, const CombatLooksPtr& looks, GameObject& jet) {
  GameObject& bay = mount(scene, "Bomb bay", jet, {0, -1.4f, -0.5f});
  auto& bombs = bay.addComponent<kit::ProjectileLauncher>();
  bombs.kind = kit::ProjectileKind::Bomb;
  bombs.ammunition = bombs.maxAmmunition = 12;
  bombs.fireInterval = 1.2f;
  bombs.reloadTime = 8.0f;
  // A bomb gets no push of its own. It leaves with the velocity it inherits from the jet; without
  // that it would drop straight down from the release point.
  bombs.speed = 0.0f;
  bombs.inheritVelocity = true;
  bombs.damage = 120;
  bombs.lifetime = 25.0f;
  bombs.radius = 2.5f;
  bombs.tag = "Bullet";
  bombs.destroyOnImpact = false;
  bombs.projectile = bombRound(looks);
  return bombs;
}

}  // namespace content
