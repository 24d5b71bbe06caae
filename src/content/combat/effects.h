// Explosions, wrecks, damage smoke and flares: particle bursts on the shared
// looks, each a Prefab (or a builder for a part of an aircraft). Bursts clear
// themselves away once they have played out.
#pragma once
#include "content/aircraft/aircraft_builder.h"
#include "content/combat/combat_looks.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine {
class ParticleSystem;
class Scene;
}  // namespace engine

namespace game {
class HitPoints;
}

namespace content {

// Seconds a burst lives before it removes itself (its particles are gone by then).
inline constexpr float kMiniExplosionLife = 1.5f;
inline constexpr float kBigExplosionLife = 4.0f;
inline constexpr float kWreckLife = 7.0f;

// The small flash, sparks and puff of a round or a missile striking (the
// game's Bullet spawns it at the impact point and clears it a second later).
engine::Prefab miniExplosion();

// A fireball, a smoke cloud and flying debris with a blast sound.
engine::Prefab bigExplosion();

// What a destroyed aircraft leaves: the big explosion, and its airframe
// (`hull`, the aircraft's baked mesh) charred black, falling with fire and a
// trail of smoke. `carrier`, when set, is what the aircraft rode on, whose
// motion the wreck keeps as it falls.
engine::Prefab aircraftWreck(const CombatLooksPtr& looks, engine::MeshPtr hull,
                             engine::Ref<engine::GameObject> carrier = {}, float carrierSpeed = 0.0f);

// A ground target's end: the big explosion and a burning, smoking ruin.
engine::Prefab groundWreck(const CombatLooksPtr& looks, float size);

// Hit points that sound every bullet hit and leave `deathEffect` where the object dies.
game::HitPoints& addHitPoints(engine::GameObject& object, int hitPoints, engine::Prefab deathEffect);

// Dark smoke streaming from a damaged aircraft (or a ground target): an
// inactive child of `parent` for the game's smokeActivator to show.
engine::GameObject& damageSmoke(engine::Scene& scene, engine::GameObject& parent, const glm::vec3& localPosition);

// A short, steady flame at each of the aircraft's nozzles: cruise power.
struct CruiseFlames {
  engine::ParticleSystem* flame = nullptr;
  engine::ParticleSystem* flame2 = nullptr;  // at the second nozzle, if any
};
CruiseFlames addCruiseFlames(engine::Scene& scene, const AircraftParts& parts);

// The two flare dispensers of an aircraft, one each side of the tail: runs of
// bright decoys thrown out behind and below; neither plays until fired.
struct FlareEmitters {
  engine::ParticleSystem* burst = nullptr;
  engine::ParticleSystem* trail = nullptr;
};
FlareEmitters flareEmitters(engine::Scene& scene, engine::GameObject& aircraft, const glm::vec3& localPosition);

}  // namespace content
