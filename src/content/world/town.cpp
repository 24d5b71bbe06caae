/*
 * Scatters box-shaped blocks over a disc, sets them on the terrain and merges them into one mesh
 * on a new object. One seeded generator supplies all the random numbers, so the order of the draws
 * is part of the result: an added or moved draw changes the blocks after it.
 */
#include "content/world/town.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "content/world/terrain.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace content {

engine::GameObject& buildTown(engine::Scene& scene, const TerrainSpec& terrain, const TownSpec& town) {
  std::mt19937 random(town.seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const glm::vec4 window = town.litWindows ? glm::vec4(1.0f, 0.86f, 0.5f, 1.0f) : glm::vec4(0.16f, 0.19f, 0.23f, 1.0f);
  engine::MeshBuilder mb;
  for (int i = 0; i < town.blocks; ++i) {
    // Denser and taller toward the middle.
    const float r = town.radius * std::sqrt(unit(random)) * 0.95f;
    const float a = unit(random) * 6.2831853f;
    const glm::vec2 at = town.centre + glm::vec2(std::cos(a), std::sin(a)) * r;
    const float closeness = 1.0f - r / town.radius;
    // With tallest 60 and a last draw of 0.5, a block at the centre is 60 * 1 * 0.8 = 48 high, and
    // one halfway out 60 * 0.4375 * 0.8 = 21.
    const float height = town.tallest * (0.25f + 0.75f * closeness * closeness) * (0.6f + 0.4f * unit(random));
    const float width = 14.0f + 18.0f * unit(random), depth = 14.0f + 18.0f * unit(random);
    // The lowest corner decides the footing, so no block floats on a slope.
    float ground = terrainHeight(terrain, at.x, at.y);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(-0.5f, 0.5f),
                                   glm::vec2(0.5f, 0.5f)})
      ground = std::min(ground, terrainHeight(terrain, at.x + corner.x * width, at.y + corner.y * depth));
    // Over a lake bed the block stands on the water's surface.
    ground = std::max(ground, kSeaLevel);
    const float yaw = unit(random) * 90.0f;
    const glm::mat4 place = engine::trs({at.x, ground, at.y}, glm::vec3(0, yaw, 0));
    mb.color(town.wall).standingBox({width, height, depth}, place * engine::trs({0, height * 0.5f, 0}));
    mb.color(town.roof).standingBox({width * 0.9f, 1.2f, depth * 0.9f}, place * engine::trs({0, height + 0.6f, 0}));
    // A height of 21 gets bands at 6 and 13, since 20 + 3 passes the top; 9 or less gets none. The
    // extra 0.3 keeps the bands proud of the walls.
    for (float y = 6.0f; y + 3.0f < height; y += 7.0f)
      mb.color(window).box({width + 0.3f, 2.2f, depth + 0.3f}, place * engine::trs({0, y, 0}));
  }
  engine::GameObject& object = scene.createObject("Town");
  object.addComponent<engine::MeshRenderer>(mb.build("town"),
                                            engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true));
  return object;
}

}  // namespace content
