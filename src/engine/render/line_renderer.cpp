/*
 * Turns a list of points into a flat ribbon of quads that faces the camera, rebuilt on every
 * collect. Both the box and the ribbon start from worldPositions, so they agree on the space used.
 * collect first works out a left and a right edge per point, then joins neighbouring edges into
 * quads in the queue. Fewer than two points give an empty box and no geometry.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/render_queue.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::worldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> out;
  out.reserve(positions.size());
  const glm::mat4 m = transform().localToWorld();
  for (const glm::vec3& p : positions) out.emplace_back(m * glm::vec4(p, 1.0f));
  return out;
}

Bounds LineRenderer::bounds() const {
  Bounds b;
  if (positions.size() < 2) return b;
  for (const glm::vec3& p : worldPositions()) b.encapsulate(p);
  // The ribbon reaches half its width off the line, in a direction that changes with the camera,
  // so the box grows by the wider end's half.
  b.expand(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void LineRenderer::collect(RenderQueue& queue, const ViewInfo& view, const Bounds& box) const {
  const std::vector<glm::vec3> pts = worldPositions();
  if (pts.size() < 2) return;
  std::vector<float> along(pts.size(), 0.0f);
  for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::distance(pts[i - 1], pts[i]);
  const float total = along.back();

  struct Edge {
    glm::vec3 left, right;
    glm::vec4 color;
    float u;
  };
  std::vector<Edge> edges(pts.size());
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Inner points take the direction between both neighbours, so the two quads meeting there
    // share one edge and leave no gap.
    const glm::vec3 prev = pts[i == 0 ? 0 : i - 1], next = pts[std::min(i + 1, pts.size() - 1)];
    glm::vec3 tangent = next - prev;
    const glm::vec3 toCamera = view.position - pts[i];
    glm::vec3 side = glm::cross(tangent, toCamera);
    // The cross product vanishes where the line points at the camera or the neighbours coincide;
    // the fallbacks keep normalize from dividing by zero.
    if (glm::length(side) < 1e-9f) side = glm::cross(tangent, view.up);
    if (glm::length(side) < 1e-9f) side = view.right;
    side = glm::normalize(side);
    // By length, not by index: points at 0, 1 and 4 along the line get 0, 0.25 and 1.
    const float t = total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    const float half = lerp(startWidth, endWidth, t) * 0.5f;
    edges[i] = {pts[i] - side * half, pts[i] + side * half, startColor + (endColor - startColor) * t, t};
  }

  material_.shading = shading;
  material_.texture = texture;
  material_.vertexColors = true;
  material_.doubleSided = true;
  const glm::vec3 n = -view.forward;
  // Read before the quads go in, as it marks where this ribbon's indices start.
  const std::uint32_t first = queue.indexCount();
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const Edge &a = edges[i], &b = edges[i + 1];
    queue.quad({a.left, n, a.color, {a.u, 0}}, {b.left, n, b.color, {b.u, 0}}, {b.right, n, b.color, {b.u, 1}},
               {a.right, n, a.color, {a.u, 1}});
  }
  queue.addGeometry(material_, first, glm::length(box.center() - view.position));
}

}  // namespace engine
