// Enemy jets: catalogue airframes in hostile paint (desert sand, charcoal,
// olive, maroon, all with red accents and red-and-black insignia), each riding
// inside a carrier that a path moves. A jet is tagged "EnemyJet" and carries
// its hit points, a death effect (explosion and a falling, burning wreck),
// damage smoke that shows once a quarter of its hit points is gone, flares,
// the weave that moves it about inside its carrier's box and, when armed, a
// tail gun that fires at the player (in the missions once the jet is hit).
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "content/aircraft/aircraft_spec.h"
#include "content/combat/combat_looks.h"
#include "content/combat/effects.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

inline constexpr int kEnemyLiveryCount = 4;

// The airframe and paint of enemy number `index` (any index; it wraps).
AircraftSpec enemyAircraftSpec(int index);

struct EnemyJetTuning {
  int hitPoints = 60;
  // The weave's box in the carrier's space, and its timing.
  float upperX = 22.0f, lowerX = -22.0f;
  float upperY = 10.0f, lowerY = -10.0f;
  float fixedTime = 3.0f;   // seconds between decisions
  float randomTime = 1.5f;  // the most a decision is delayed beyond that
  // A gun behind the tail (0 damage: none) that tracks the player and fires a
  // round every `gunDelay` seconds while the player is within `gunRange`. It
  // answers fire: it wakes once the jet is hit, unless `gunAnswersFire` is off,
  // when it is live from the start.
  int gunDamage = 0;
  float gunDelay = 0.3f;
  int gunRange = 900;
  bool gunAnswersFire = true;
};

struct EnemyJet {
  engine::GameObject* jet = nullptr;  // tagged "EnemyJet"
  FlareEmitters flares;
};

// Builds enemy `index` as a child of `carrier`, at the middle of its box.
// `carrierSpeed` (units/s) is how fast the carrier moves: the wreck keeps it.
EnemyJet buildEnemyJet(engine::Scene& scene, const CombatLooksPtr& looks, int index, engine::GameObject& carrier,
                       float carrierSpeed, const EnemyJetTuning& tuning = {});

// A level ring of `points` waypoints round `centre`, from its north point
// clockwise seen from above: a circling carrier's loop.
std::vector<glm::vec3> circleLoop(const glm::vec3& centre, float radius, int points = 16);

// A carrier: an empty object moved along `waypoints` at `speed` by a
// kit::PathMover, starting at `start` and facing the first waypoint.
engine::GameObject& buildPathCarrier(engine::Scene& scene, const std::string& name, const glm::vec3& start,
                                     const std::vector<glm::vec3>& waypoints, float speed, bool loop = false);

}  // namespace content
