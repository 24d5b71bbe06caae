// A ribbon through points that always turns its face to the camera, with
// colour and width blended from the start to the end along its length.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's space
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Shading shading = Shading::Additive;
  TexturePtr texture;  // optional, stretched along the line

  // Positions in world space.
  std::vector<glm::vec3> worldPositions() const;

  Bounds bounds() const override;
  using Renderer::collect;
  void collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const override;

 private:
  mutable Material material_;
};

}  // namespace engine
