// An airfield on flat ground: an asphalt runway (collider tagged "runway")
// with its painted markings, a taxiway apron, hangars and a control tower
// (solid, tagged "Scene" like the terrain); and woods scattered over the
// terrain around it.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct TerrainSpec;

struct RunwaySpec {
  glm::vec3 centre{0.0f};  // the middle of the runway surface (its top at centre.y)
  float length = 3200.0f;  // along +z
  float width = 60.0f;
};

engine::GameObject& buildAirfield(engine::Scene& scene, const RunwaySpec& runway);

// Trees on the terrain, kept off the airfield strip: a "Woods" object with a
// merged mesh per patch of land, simpler far away.
engine::GameObject& scatterTrees(engine::Scene& scene, const TerrainSpec& terrain, int count, unsigned seed);

}  // namespace content
