#include "engine/render/mesh.h"

#include <cstddef>
#include <glad/gl.h>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

void VertexBuffers::create() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

void VertexBuffers::destroy() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  *this = {};
}

void VertexBuffers::upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                           unsigned usage) const {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               usage);
}

Mesh::~Mesh() {
  if (Texture::glAvailable() && glGeneration_ == Texture::glGeneration()) gl_.destroy();
}

void Mesh::recalculateBounds() {
  bounds_ = {};
  for (const Vertex& v : vertices) bounds_.encapsulate(v.pos);
}

bool Mesh::validate() {
  const std::size_t before = indices.size();
  std::vector<std::uint32_t> kept;
  kept.reserve(before);
  for (std::size_t t = 0; t + 2 < before; t += 3) {
    if (indices[t] < vertices.size() && indices[t + 1] < vertices.size() && indices[t + 2] < vertices.size())
      kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  if (kept.size() == before) return true;
  log::warn("mesh '", name, "': dropped ", (before - kept.size() + 2) / 3, " bad triangle(s)");
  indices = std::move(kept);
  markDirty();
  return false;
}

void Mesh::markDirty() {
  recalculateBounds();
  dirty_ = true;
  freed_ = false;  // new contents, uploaded (and freed) afresh
}

unsigned Mesh::glVertexArray() const {
  if (!Texture::glAvailable()) return 0;
  if (gl_.vao && glGeneration_ != Texture::glGeneration()) {
    gl_ = {};  // belonged to a context that is gone
    dirty_ = true;
    if (freed_) {
      log::warn("mesh '", name, "': its data was freed after going to an earlier GL context; not drawn");
      freed_ = false;  // and empty from now on
      uploadedIndices_ = 0;
      return 0;
    }
  }
  if (!gl_.vao) {
    glGeneration_ = Texture::glGeneration();
    gl_.create();
  }
  if (dirty_) {
    gl_.upload(vertices, indices, GL_STATIC_DRAW);
    dirty_ = false;
    if (freeAfterUpload) {
      uploadedIndices_ = indices.size();
      freed_ = true;
      // Meshes live on the heap and are never const themselves; drawing only sees them so.
      auto& self = const_cast<Mesh&>(*this);
      self.vertices = {};
      self.indices = {};
    }
  }
  return gl_.vao;
}

}  // namespace engine
