// Triangle meshes in CPU memory, uploaded once to one vertex and one index
// buffer when first drawn with a GL context (again only after markDirty()).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/bounds.h"

namespace engine {

struct Vertex {
  glm::vec3 pos{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

// A vertex array with its own vertex and index buffer. Laid out as Vertex, or
// packed: normals in 10 bits a component and colours in half floats, 32 bytes
// a vertex instead of 48 and the same to the shaders, for what stays in the
// driver (meshes), not for what is refilled every frame.
struct VertexBuffers {
  unsigned vao = 0, vbo = 0, ibo = 0;
  bool packed = false;
  // Needs a current GL context; leaves the new array bound.
  void create(bool packedVertices = false);
  void destroy();
  // Binds the array and gives both buffers new contents; usage is a GL buffer
  // usage (GL_STATIC_DRAW, GL_STREAM_DRAW).
  void upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, unsigned usage) const;
};

// Triangles wind clockwise seen from their front (the side the normal points to).
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name(std::move(name)) {}
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  // For meshes nothing reads once built (a scene's terrain, its woods): after
  // the upload the CPU copy is freed, as the driver keeps its own. Such a mesh
  // cannot go to a later GL context, so shared meshes must not set this.
  bool freeAfterUpload = false;
  // Each triangle's colour and normal are those of its last vertex only (the
  // one GL's flat varyings take), so that triangles can share the rest: a
  // heightfield's grid points serve several faces each.
  bool facesOnLastVertex = false;

  const Bounds& bounds() const { return bounds_; }
  void recalculateBounds();
  // Indices of the triangles, also once the CPU copy is freed.
  std::size_t indexCount() const { return freed_ ? uploadedIndices_ : indices.size(); }
  int triangleCount() const { return static_cast<int>(indexCount() / 3); }
  // Drops indices that point past the vertices (with one log line); true when all were good.
  bool validate();
  // Call after editing vertices or indices: recomputes bounds, re-uploads on next draw.
  void markDirty();

  // The GL vertex array, uploading first if needed; 0 without a GL context.
  unsigned glVertexArray() const;
  // Sends the mesh to the driver now rather than when first drawn, so that a
  // mesh freed after upload holds its CPU copy no longer than its build;
  // nothing without a GL context.
  void upload() const { glVertexArray(); }

 private:
  Bounds bounds_;
  mutable VertexBuffers gl_;
  mutable unsigned glGeneration_ = 0;
  mutable bool dirty_ = true;
  mutable bool freed_ = false;
  mutable std::size_t uploadedIndices_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
