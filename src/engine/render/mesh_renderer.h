// Draws a mesh with a material at its object's transform. Coarser versions
// of the mesh (or nothing) can stand in for it from given distances: the
// distance is the camera's to the nearest point of the renderer's box, so a
// large piece of ground the camera flies over stays at full detail.
#pragma once
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

// Drawn instead of the renderer's mesh from `fromDistance` on; no mesh: nothing is drawn.
struct MeshLod {
  MeshPtr mesh;
  float fromDistance = 0.0f;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;  // none: plain white, lit
  std::vector<MeshLod> lods;  // by rising distance

  Bounds bounds() const override;
  using Renderer::collect;
  void collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const override;
  // The mesh drawn from this distance (the nearest point of the bounds); null: none.
  const Mesh* meshAt(float distance) const;

 private:
  const MeshPtr& lodAt(float distance) const;
};

}  // namespace engine
