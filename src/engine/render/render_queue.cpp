#include "engine/render/render_queue.h"

namespace engine {

void RenderQueue::clear() {
  items_.clear();
  vertices_.clear();
  indices_.clear();
}

void RenderQueue::addMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, float distance) {
  items_.push_back({&mesh, &material, model, 0, static_cast<std::uint32_t>(mesh.indexCount()), distance});
}

void RenderQueue::quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c, d});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void RenderQueue::addGeometry(const Material& material, std::uint32_t firstIndex, float distance) {
  if (indexCount() <= firstIndex) return;
  items_.push_back({nullptr, &material, glm::mat4(1.0f), firstIndex, indexCount() - firstIndex, distance});
}

}  // namespace engine
