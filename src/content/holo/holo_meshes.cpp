#include "content/holo/holo_meshes.h"

namespace content {

engine::MeshPtr holoQuad(glm::vec2 size, glm::vec2 centre, HoloPlane plane, glm::vec2 tiles) {
  auto mesh = std::make_shared<engine::Mesh>("holoQuad");
  const glm::vec2 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
  const auto at = [&](float u, float v) {
    const glm::vec2 p = glm::mix(lo, hi, glm::vec2(u, v));
    return plane == HoloPlane::XY ? glm::vec3(p.x, p.y, 0.0f) : glm::vec3(p.x, 0.0f, p.y);
  };
  const glm::vec3 normal = plane == HoloPlane::XY ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  for (const glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
    mesh->vertices.push_back({at(c.x, c.y), normal, glm::vec4(1.0f), c * tiles});
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->markDirty();
  return mesh;
}

}  // namespace content
