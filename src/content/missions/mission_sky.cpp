/*
 * Packs a mission row's colours, light and haze into one Environment with exponential fog;
 * closedFloor is not among the arguments, so the mission builders set it after copying the row.
 */
#include "content/missions/mission_sky.h"

namespace content {

engine::Environment sky(glm::vec3 top, glm::vec3 horizon, glm::vec3 ground, glm::vec3 fog, float density,
                        glm::vec3 sunDirection, glm::vec3 sun, glm::vec3 ambient, bool sunDisc) {
  engine::Environment e;
  e.skyTop = top;
  e.skyHorizon = horizon;
  e.skyGround = ground;
  e.fogMode = engine::FogMode::Exponential;
  e.fogColor = fog;
  e.fogDensity = density;
  e.sunDirection = sunDirection;
  e.sunColor = sun;
  e.ambient = ambient;
  e.sunDisc = sunDisc;
  return e;
}

}  // namespace content
