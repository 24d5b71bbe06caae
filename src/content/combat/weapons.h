// Weapons as the scenes mount them: the projectile templates (gun rounds with
// tracers, missiles with a lit motor and a smoke trail, bombs) and the
// launchers of the player's jet and of the ground turrets.
//
// Player's jet (children of the aircraft root, missiles first, so the HUD's
// "first launcher" of the jet is the two-pylon missile launcher):
//   "Missile launcher"  tagged "missilel": seeking missiles (or unguided
//                       rockets) from the left and right pylons in turn
//   "Gun"               tagged "gunl": fast rounds from two muzzles under the
//                       wing roots in turn, refilling itself when empty
// Player rounds carry the game's Bullet (a mini explosion where they strike),
// HittexOn (the hit/miss marker) and CollisionCashChecker.
#pragma once
#include "content/aircraft/aircraft_builder.h"
#include "content/combat/combat_looks.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace kit {
class ProjectileLauncher;
}

namespace content {

// The round templates. `player` rounds raise the hit marker and pay hitCash
// for their first enemy-jet contact; all burst in a mini explosion where they strike.
engine::Prefab gunRound(const CombatLooksPtr& looks, bool player, int hitCash = 0);
engine::Prefab missileRound(const CombatLooksPtr& looks, bool player, int hitCash = 0);
engine::Prefab bombRound(const CombatLooksPtr& looks);

struct PlayerWeaponTuning {
  int gunRounds = 500;
  int missiles = 12;  // before the stored stock is added
  bool seekingMissiles = true;
  int gunDamage = 4;
  int missileDamage = 45;
  int hitCash = 0;  // the per-round cash bonus (the first campaign pays for kills only)
};

struct PlayerWeapons {
  kit::ProjectileLauncher* gun = nullptr;
  kit::ProjectileLauncher* missiles = nullptr;
};

PlayerWeapons addPlayerWeapons(engine::Scene& scene, const CombatLooksPtr& looks, engine::GameObject& jet,
                               const AircraftParts& parts, const PlayerWeaponTuning& tuning = {});

// The guided missile under the jet's belly (tagged "guided"): a seeker that
// finds an enemy jet far off the nose and brings it down in one hit. It
// starts empty; the mission controller loads the stored "guidedmissile".
kit::ProjectileLauncher& addGuidedMissile(engine::Scene& scene, const CombatLooksPtr& looks, engine::GameObject& jet);

// A bomb bay under the jet: bombs released with the jet's own motion.
kit::ProjectileLauncher& addBombBay(engine::Scene& scene, const CombatLooksPtr& looks, engine::GameObject& jet);

// An enemy cannon (a ground gun's, an enemy jet's tail gun): red tracers of
// `damage` each, flying `lifetime` seconds, with the flak cannon's report.
void armEnemyCannon(kit::ProjectileLauncher& gun, const CombatLooksPtr& looks, int damage, float lifetime,
                    float volume);

// The seeking missiles' lock-on markers hide while the mission is paused or decided.
bool missionMarkersHidden();

}  // namespace content
