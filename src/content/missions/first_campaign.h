// The first campaign: "Scene1".."Scene6", each a chase along its own path.
//
// The player's jet (one of the eleven catalogue aircraft, all built inactive;
// `heliselector` wakes the one stored under "helinum") weaves inside its
// carrier (tagged "Mover"), which a kit::PathMover flies along the mission's
// path at `speed`. The path is as long as the carrier flies in the mission's
// `gameTime`: when the carrier reaches its last waypoint (the controller's
// `EndPoint`) the target has escaped and the mission is lost. The enemy jets
// ride carriers ahead along the same route (and past its end, so they never
// stop), each on its own line that swings from side to side and up and down
// across the path, so a jet crosses the player's sights and leaves them
// again; once hit, a jet fires back from its tail. Ground targets stand
// under the path. Shooting every enemy jet down wins:
// the completion camera sweeps past the player's jet toward the marker
// tagged "MissionComplete" before the mission-complete panel.
//
// Each mission has its own place and light (terrain relief and colours,
// water, sky, fog, buildings), its own time and its own enemies, harder from
// 1 to 6. Everything is built in code; with the same --seed and --dt a run is
// the same every time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/terrain.h"
#include "engine/render/environment.h"
#include "content/world/town.h"

namespace engine {
class Scene;
class SceneCatalogue;
}  // namespace engine

namespace content {

struct GroundDefences {
  int antiAircraftGuns = 0;
  int missileSites = 0;
  int patrols = 0;
  bool enemyBase = false;
  bool depot = false;  // a spawner that keeps fuel tanks standing
};

struct FirstMission {
  const char* scene;  // "Scene1"..
  const char* title;  // the top bar's
  float gameTime;     // seconds on the clock
  int difficulty;     // 1..6
  float speed;        // the carriers, units/s
  std::vector<glm::vec2> route;      // (x, z) turning points; the path's length follows gameTime
  std::vector<float> enemyLeads;     // units ahead of the player along the path, one per enemy jet
  int enemyHitPoints;
  float enemyDecisionSeconds;        // the enemies' weave: seconds between decisions
  float enemySwing;                  // how far the enemies' line swings to each side of the path
  int enemyGunDamage;                // per round of the tail gun that fires back once an enemy is hit
  float enemyGunDelay;               // seconds between its rounds
  GroundDefences defences;
  TerrainSpec terrain;
  engine::Environment look;
  int trees;
  std::vector<TownSpec> towns;
  bool ownAirfield;  // our runway under the start of the path
};

// The six missions, in order.
const std::vector<FirstMission>& firstCampaign();

void buildFirstMission(engine::Scene& scene, const FirstMission& mission);

// Registers "Scene1".."Scene6".
void registerFirstCampaign(engine::SceneCatalogue& catalogue);

}  // namespace content
