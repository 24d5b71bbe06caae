// Buildings: a cluster of blocks round a centre, tallest near the middle, as
// one merged mesh (a town costs one draw), each block on the ground under it.
// Dark windows band the taller ones; lit ones when the scene is at night.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct TerrainSpec;

struct TownSpec {
  glm::vec2 centre{0.0f};  // world (x, z)
  float radius = 500.0f;
  int blocks = 60;
  float tallest = 60.0f;  // at the centre; the edge is a quarter of it
  glm::vec4 wall{0.72f, 0.70f, 0.66f, 1.0f};
  glm::vec4 roof{0.45f, 0.30f, 0.26f, 1.0f};
  bool litWindows = false;
  std::uint32_t seed = 1;
};

engine::GameObject& buildTown(engine::Scene& scene, const TerrainSpec& terrain, const TownSpec& town);

}  // namespace content
