/*
 * Averages the vertices of each grid cell into one corner, then rebuilds the triangles between
 * those corners through a MeshBuilder. All vertices are binned before a triangle is looked at,
 * since a mean is final only once its cell is complete.
 */
#include "engine/render/mesh_simplify.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"

namespace engine {

MeshPtr simplifiedMesh(const Mesh& mesh, float cellSize, const std::string& name) {
  // A freed mesh still reports its index count, which tells it from an empty one; that goes
  // through and gives an empty mesh.
  if (mesh.vertices.empty() && mesh.indexCount() > 0) {
    log::warn("render: mesh '", mesh.name, "' has no CPU copy left to simplify; drawn at full detail");
    return nullptr;
  }
  // Also replaces a NaN size, which fails the comparison.
  const float cell = cellSize > 0.0f ? cellSize : 1.0f;
  using Cell = std::tuple<int, int, int>;
  struct Mean {
    glm::vec3 sum{0.0f};
    int count = 0;
    int index = -1;
  };
  std::map<Cell, Mean> cells;
  std::vector<Cell> cellOf(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const glm::vec3 p = mesh.vertices[i].pos;
    // floor, not a bare cast: -0.3 belongs to cell -1, while truncation would merge it with 0.3 in
    // cell 0.
    cellOf[i] = {static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.y / cell)),
                 static_cast<int>(std::floor(p.z / cell))};
    Mean& m = cells[cellOf[i]];
    m.sum += p;
    ++m.count;
  }
  std::vector<glm::vec3> corners;
  corners.reserve(cells.size());
  for (auto& [key, m] : cells) {
    m.index = static_cast<int>(corners.size());
    corners.push_back(m.sum / static_cast<float>(m.count));
  }

  MeshBuilder mb;
  // A face and its twin with the same corners the same way round are drawn
  // once; one the other way round (a thin wing's underside) is kept.
  std::set<std::array<int, 3>> drawn;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t* v = &mesh.indices[t];
    if (v[0] >= mesh.vertices.size() || v[1] >= mesh.vertices.size() || v[2] >= mesh.vertices.size()) continue;
    std::array<int, 3> c{cells[cellOf[v[0]]].index, cells[cellOf[v[1]]].index, cells[cellOf[v[2]]].index};
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
    const Vertex& first = mesh.vertices[v[0]];
    const glm::vec3 a = first.pos, b = mesh.vertices[v[1]].pos, d = mesh.vertices[v[2]].pos;
    // Taken from the original corners, so triangle() can restore the side even where averaging or
    // the rotation below leaves another order.
    const glm::vec3 outward = glm::cross(b - a, d - a);
    // The same turn read from its smallest corner: twins compare equal.
    while (c[0] > c[1] || c[0] > c[2]) c = {c[1], c[2], c[0]};
    if (!drawn.insert(c).second) continue;
    mb.color(first.color).triangle(corners[static_cast<std::size_t>(c[0])], corners[static_cast<std::size_t>(c[1])],
                                   corners[static_cast<std::size_t>(c[2])], outward);
  }
  return mb.build(name);
}

}  // namespace engine
