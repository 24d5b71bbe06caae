/*
 * Gathers draw items in call order, without sorting; mesh items point at their mesh, while
 * geometry items are index ranges into the shared lists.
 */
#include "engine/render/render_queue.h"

namespace engine {

void RenderQueue::clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
}

void RenderQueue::addMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, float distance,
                          MeshPtr meshOwner, MaterialPtr materialOwner) {
  items_.push_back({&mesh, &material, model, 0, static_cast<std::uint32_t>(mesh.indexCount()), distance,
                    std::move(meshOwner), std::move(materialOwner)});
}

void RenderQueue::quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) { polygon({a, b, c, d}); }

void RenderQueue::polygon(std::initializer_list<Vertex> corners) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners);
  // Fans out from the first corner: four corners at base 8 give 8, 9, 10 and 8, 10, 11; fewer than
  // three add no indices.
  for (std::uint32_t i = 2; i < corners.size(); ++i) indices_.insert(indices_.end(), {base, base + i - 1, base + i});
}

void RenderQueue::addGeometry(const Material& material, std::uint32_t firstIndex, float distance) {
  // Nothing was appended since firstIndex, so no empty item is queued.
  if (indexCount() <= firstIndex) return;
  items_.push_back({nullptr, &material, glm::mat4(1.0f), firstIndex, indexCount() - firstIndex, distance});
}

}  // namespace engine
