#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_queue.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {};
  return mesh->bounds().transformed(transform().localToWorld());
}

void MeshRenderer::collect(RenderQueue& queue, const ViewInfo& view) const {
  if (!mesh || mesh->indices.empty()) return;
  static const Material plain;
  const glm::mat4 model = transform().localToWorld();
  const float distance = glm::length(glm::vec3(model[3]) - view.position);
  queue.addMesh(*mesh, material ? *material : plain, model, distance);
}

}  // namespace engine
