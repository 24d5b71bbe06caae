// Draws a mesh with a material at its object's transform.
#pragma once
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

  MeshPtr mesh;
  MaterialPtr material;  // none: plain white, lit

  Bounds bounds() const override;
  void collect(RenderQueue& queue, const ViewInfo& view) const override;
};

}  // namespace engine
