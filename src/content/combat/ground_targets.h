// Ground targets: an armoured patrol vehicle, anti-aircraft guns and missile
// sites that turn toward the player and fire, the buildings of an enemy base
// (tagged "EnemyBase") and a spawner that keeps fuel tanks (tagged "Enemy")
// standing around a depot. Every one carries hit points and leaves a burning
// ruin. Positions are world points on the ground (the caller finds its height).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "content/combat/combat_looks.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

// Drives around the ring of points (world positions, level with each other),
// pausing at each.
engine::GameObject& buildPatrolVehicle(engine::Scene& scene, const CombatLooksPtr& looks,
                                       const std::vector<glm::vec3>& ring, float speed = 12.0f);

// Twin cannon firing red tracers at the player inside `range`.
engine::GameObject& buildAntiAircraftGun(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at,
                                         int range = 1300);

// A launcher of seeking missiles (tagged "missile", locking on to "Player"),
// one every few seconds while the player is in range and in sight.
engine::GameObject& buildMissileSite(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at,
                                     int range = 1800);

// Hangars, a command bunker and a radar mast around `centre`, each tagged
// "EnemyBase"; `heading` turns the layout (degrees about y).
std::vector<engine::GameObject*> buildEnemyBase(engine::Scene& scene, const CombatLooksPtr& looks,
                                                const glm::vec3& centre, float heading = 0.0f);

// A depot that keeps `count` fuel tanks (tagged "Enemy") standing within
// `radius` of it, dropping a new one in while any is missing.
engine::GameObject& buildSpawner(engine::Scene& scene, const CombatLooksPtr& looks, const glm::vec3& at, int count = 4,
                                 int radius = 40);

}  // namespace content
