// What the renderers hand to the drawing code for one camera: meshes with
// their materials and transforms, and per-frame geometry (particles, lines,
// text) built on the CPU into one shared vertex and index list.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// The camera a queue is built for.
struct ViewInfo {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  int width = 1;
  int height = 1;
};

struct DrawItem {
  const Mesh* mesh = nullptr;  // null: a range of the queue's own geometry
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  float distance = 0.0f;  // from the camera, for sorting (opaque near to far, blended far to near)
  // Keep a shared mesh and material alive until the queue is drawn: the GUI's
  // handlers run between a queue's building and its drawing.
  MeshPtr meshOwner;
  MaterialPtr materialOwner;
};

class RenderQueue {
 public:
  void clear();
  // The owners, when given, are held until the queue is cleared.
  void addMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, float distance,
               MeshPtr meshOwner = {}, MaterialPtr materialOwner = {});

  // Per-frame geometry in world space: append quads, then close the range
  // opened at `firstIndex` (taken from indexCount() before the first quad).
  std::uint32_t indexCount() const { return static_cast<std::uint32_t>(indices_.size()); }
  // Corners in order around the quad.
  void quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  // A convex polygon, its corners in order around it.
  void polygon(std::initializer_list<Vertex> corners);
  void addGeometry(const Material& material, std::uint32_t firstIndex, float distance);

  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

 private:
  std::vector<DrawItem> items_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
