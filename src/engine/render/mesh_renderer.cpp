#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_queue.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {};
  return mesh->bounds().transformed(transform().localToWorld());
}

const Mesh* MeshRenderer::meshAt(float distance) const { return lodAt(distance).get(); }

const MeshPtr& MeshRenderer::lodAt(float distance) const {
  const MeshPtr* chosen = &mesh;
  for (const MeshLod& lod : lods)
    if (distance >= lod.fromDistance) chosen = &lod.mesh;
  return *chosen;
}

void MeshRenderer::collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  if (!mesh) return;
  const MeshPtr& drawn = lodAt(box.distanceTo(view.position));
  if (!drawn || drawn->indexCount() == 0) return;
  static const Material plain;
  const Material& m = material ? *material : plain;
  const glm::mat4 model = transform().localToWorld();
  // Blended surfaces sort back to front by their centre; opaque ones front to
  // back by their nearest point, so the ground under the camera goes first
  // and hides what lies behind it before that is shaded.
  const float distance = isBlended(m) ? glm::length(glm::vec3(model[3]) - view.position) : box.distanceTo(view.position);
  queue.addMesh(*drawn, m, model, distance, drawn, material);
}

}  // namespace engine
