// The second campaign, "Scene1d" to "Scene6d": free flight from a runway.
// Each mission is one row of settings (its place and look, countdown, enemy
// jets, difficulty) built by one builder: the airfield with its runway
// (tagged "runway"), one aircraft per catalogue entry (all inactive; the
// hangar's choice wakes one through heliselector), enemy jets circling on
// their carriers, ground targets round an enemy base, a completion marker,
// the radio and the controller object with gui1, Timer, CameraSwitch,
// FireController1 and Booster1 behind the mission HUD.
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "content/world/terrain.h"
#include "engine/render/environment.h"

namespace engine {
class Scene;
class SceneCatalogue;
}  // namespace engine

namespace content {

struct FreeFlightMission {
  const char* scene;  // "Scene1d".."Scene6d"
  const char* title;  // the place, e.g. "COAST"
  float gameTime;     // the countdown, seconds
  int enemyJets;
  int difficulty;      // 1..6: enemy toughness and speed, ground defences
  int guidedMissiles;  // extra guided missiles (gui1.guidedMissileNum)
  glm::vec2 enemyBase;  // (x, z) of the base the ground targets gather round
  engine::Environment sky;
  TerrainPalette ground;
  float hillHeight;
  float mountainHeight;
  std::uint32_t seed;
  int trees;
  bool night = false;  // the town's windows are lit
};

inline constexpr int kSecondCampaignMissions = 6;

// The six missions in order.
const std::array<FreeFlightMission, kSecondCampaignMissions>& secondCampaign();

// Registers "Scene1d".."Scene6d".
void registerSecondCampaign(engine::SceneCatalogue& catalogue);

}  // namespace content
