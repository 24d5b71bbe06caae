/*
 * Holds a mesh's geometry on the CPU and sends it to GL only when its vertex array is asked for.
 * markDirty flags new contents; the next glVertexArray creates the buffers if there are none,
 * uploads, and may then drop the CPU copy. A generation number ties the GL names to the context
 * that made them, so names from a lost context are neither drawn nor deleted. VertexBuffers itself
 * serves two layouts, packed and plain, on the same four attribute slots.
 */
#include "engine/render/mesh.h"

#include <cstddef>
#include <glad/gl.h>
#include <glm/gtc/packing.hpp>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// What a packed vertex holds; the shaders read the same attributes as from Vertex.
struct PackedVertex {
  glm::vec3 pos;
  std::uint32_t normal;  // x, y, z in 10 signed bits each, from the low bits up
  std::uint64_t color;   // four half floats: colours may go past 1
  glm::vec2 uv;
};
// 12 + 4 + 8 + 8 bytes, with colour at offset 16, so its 8-byte alignment adds no padding.
static_assert(sizeof(PackedVertex) == 32);

std::vector<PackedVertex> packVertices(const std::vector<Vertex>& vertices) {
  std::vector<PackedVertex> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices) {
    // The shaders normalise the normal after the model's matrix, so its length is free.
    const float len = glm::length(v.normal);
    // Packing clamps each component to -1..1, so a longer normal would change direction if not
    // scaled first. A zero normal stays zero instead of becoming NaN.
    const glm::vec3 n = len > 0.0f ? v.normal / len : glm::vec3(0.0f);
    out.push_back({v.pos, glm::packSnorm3x10_1x2(glm::vec4(n, 0.0f)), glm::packHalf4x16(v.color), v.uv});
  }
  return out;
}

}  // namespace

// The vertex array records the attribute layout and the index buffer, so both are set once here,
// before there is any data. Existing names are overwritten, not deleted: call it on empty buffers.
void VertexBuffers::create(bool packedVertices) {
  packed = packedVertices;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  for (GLuint attribute = 0; attribute < 4; ++attribute) glEnableVertexAttribArray(attribute);
  if (packed) {
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, pos)));
    // GL takes this packed type only with four components; normalising maps the 10-bit integers
    // back to -1..1.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glVertexAttribPointer(2, 4, GL_HALF_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    return;
  }
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Clears the names too, so a second call deletes nothing.
void VertexBuffers::destroy() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ibo) glDeleteBuffers(1, &ibo);
  *this = {};
}

void VertexBuffers::upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                           unsigned usage) const {
  // Bound first because the index upload below finds its buffer through the vertex array;
  // GL_ARRAY_BUFFER is not part of that state and is bound by itself.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (packed) {
    const std::vector<PackedVertex> data = packVertices(vertices);
    // glBufferData copies the bytes, so the packed list may go at the end of this block.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(PackedVertex)), data.data(), usage);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), usage);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               usage);
}

Mesh::~Mesh() {
  // In another context the same numbers could name someone else's objects.
  if (Texture::glAvailable() && glGeneration_ == Texture::glGeneration()) gl_.destroy();
}

void Mesh::recalculateBounds() {
  bounds_ = {};
  for (const Vertex& v : vertices) bounds_.encapsulate(v.pos);
}

// Keeps whole triangles whose three indices all exist, and returns true only if nothing had to go.
// Leftover indices that make no triangle are dropped as well.
bool Mesh::validate() {
  const std::size_t before = indices.size();
  std::vector<std::uint32_t> kept;
  kept.reserve(before);
  for (std::size_t t = 0; t + 2 < before; t += 3) {
    if (indices[t] < vertices.size() && indices[t + 1] < vertices.size() && indices[t + 2] < vertices.size())
      kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  if (kept.size() == before) return true;
  // Rounded up, so a leftover counts as one: 7 good indices keep 6, and (7 - 6 + 2) / 3 reports 1.
  log::warn("mesh '", name, "': dropped ", (before - kept.size() + 2) / 3, " bad triangle(s)");
  indices = std::move(kept);
  markDirty();
  return false;
}

// Call after changing the vertices or indices. If an upload freed them, fill both again first, or
// the bounds and the next upload come out empty.
void Mesh::markDirty() {
  recalculateBounds();
  dirty_ = true;
  freed_ = false;  // new contents, uploaded (and freed) afresh
}

unsigned Mesh::glVertexArray() const {
  if (!Texture::glAvailable()) return 0;
  if (gl_.vao && glGeneration_ != Texture::glGeneration()) {
    // Forgotten rather than destroyed, since the current context never made these names.
    gl_ = {};  // belonged to a context that is gone
    dirty_ = true;
    if (freed_) {
      log::warn("mesh '", name, "': its data was freed after going to an earlier GL context; not drawn");
      // The next call then builds buffers from the empty lists instead of warning again.
      freed_ = false;  // and empty from now on
      uploadedIndices_ = 0;
      return 0;
    }
  }
  if (!gl_.vao) {
    glGeneration_ = Texture::glGeneration();
    gl_.create(true);
  }
  if (dirty_) {
    gl_.upload(vertices, indices, GL_STATIC_DRAW);
    dirty_ = false;
    if (freeAfterUpload) {
      // Taken before the swap below empties the list.
      uploadedIndices_ = indices.size();
      freed_ = true;
      // Meshes live on the heap and are never const themselves; drawing only sees them so.
      auto& self = const_cast<Mesh&>(*this);
      // Swapped out, not assigned {}: that would keep the capacity.
      std::vector<Vertex>().swap(self.vertices);
      std::vector<std::uint32_t>().swap(self.indices);
    }
  }
  return gl_.vao;
}

}  // namespace engine
