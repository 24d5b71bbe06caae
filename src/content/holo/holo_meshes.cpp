#include "content/holo/holo_meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/log.h"

namespace content {
namespace {

constexpr std::uint8_t kDark = 2;  // alpha at or below it (under 1% of full light) adds nothing one sees
constexpr int kReach = 3;          // texels a filtered, mipmapped sample reaches beyond its own

struct LitCells {
  int cellsX = 1, cellsY = 1;
  std::vector<bool> lit;  // row by row from the bottom, as v runs (the image's rows run down)
  bool at(int i, int j) const { return lit[static_cast<std::size_t>(j * cellsX + i)]; }
};

LitCells litCells(const std::vector<engine::TexturePtr>& pictures) {
  const int w = pictures.front()->width(), h = pictures.front()->height();
  std::vector<bool> texel(static_cast<std::size_t>(w * h), false);
  for (const engine::TexturePtr& p : pictures) {
    const std::vector<std::uint8_t>& px = p->pixels();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t up = static_cast<std::size_t>((h - 1 - y) * w + x);
        texel[up] = texel[up] || px[static_cast<std::size_t>(y * w + x) * 4 + 3] > kDark;
      }
  }
  const int cell = std::max(4, std::min(w, h) / 32);
  LitCells cells;
  cells.cellsX = (w + cell - 1) / cell;
  cells.cellsY = (h + cell - 1) / cell;
  cells.lit.assign(static_cast<std::size_t>(cells.cellsX * cells.cellsY), false);
  const auto index = [](int v, int n) { return std::clamp(v, 0, n - 1); };
  for (int j = 0; j < cells.cellsY; ++j)
    for (int i = 0; i < cells.cellsX; ++i) {
      bool any = false;
      for (int y = j * cell - kReach; y < (j + 1) * cell + kReach && !any; ++y)
        for (int x = i * cell - kReach; x < (i + 1) * cell + kReach && !any; ++x)
          any = texel[static_cast<std::size_t>(index(y, h) * w + index(x, w))];
      cells.lit[static_cast<std::size_t>(j * cells.cellsX + i)] = any;
    }
  return cells;
}

void addQuad(engine::Mesh& mesh, glm::vec2 size, glm::vec2 uv0, glm::vec2 uv1) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    const glm::vec2 uv = glm::mix(uv0, uv1, c);
    const glm::vec2 p = (uv - 0.5f) * size;
    mesh.vertices.push_back({glm::vec3(p.x, p.y, 0.0f), glm::vec3(0, 0, -1), glm::vec4(1.0f), uv});
  }
  for (const std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + k);
}

constexpr glm::vec3 kFacing{0, 0, -1};

std::uint32_t vertex(engine::Mesh& mesh, glm::vec2 p, float light) {
  mesh.vertices.push_back({glm::vec3(p.x, p.y, 0.0f), kFacing, glm::vec4(1.0f, 1.0f, 1.0f, light), glm::vec2(0.0f)});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Two triangles a, b, c, d (counter-clockwise seen from the viewer, as holoQuad's).
void quadOf(engine::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  for (const std::uint32_t k : {a, c, b, a, d, c}) mesh.indices.push_back(k);
}

// Across a grid line (in a 64th of the grid's spacing, light): the core and its faint halo.
struct Across {
  float offset, light;
};
constexpr Across kLine[] = {{-5.0f, 0.0f}, {-1.0f, 0.05f}, {0.0f, 0.25f}, {1.0f, 0.05f}, {5.0f, 0.0f}};

// A straight strip from a to b whose light varies across it as kLine, `unit`
// wide per step; `inward` keeps only the half on the strip's left (a line on the grid's edge).
void lineStrip(engine::Mesh& mesh, glm::vec2 a, glm::vec2 b, float unit, bool inward) {
  const glm::vec2 along = glm::normalize(b - a), side(-along.y, along.x);
  std::uint32_t prevA = 0, prevB = 0;
  bool first = true;
  for (const Across& across : kLine) {
    if (inward && across.offset < 0.0f) continue;
    const glm::vec2 o = side * across.offset * unit;
    const std::uint32_t va = vertex(mesh, a + o, across.light), vb = vertex(mesh, b + o, across.light);
    if (!first) quadOf(mesh, prevA, prevB, vb, va);
    first = false;
    prevA = va;
    prevB = vb;
  }
}

// A round spot of light: bright in the middle, nothing at `radius`.
void spot(engine::Mesh& mesh, glm::vec2 centre, float radius, float light) {
  constexpr int kSides = 8;
  const std::uint32_t middle = vertex(mesh, centre, light);
  const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int i = 0; i < kSides; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    vertex(mesh, centre + radius * glm::vec2(std::cos(a), std::sin(a)), 0.0f);
  }
  for (int i = 0; i < kSides; ++i) {
    const std::uint32_t here = first + static_cast<std::uint32_t>(i), next = first + static_cast<std::uint32_t>((i + 1) % kSides);
    for (const std::uint32_t k : {middle, next, here}) mesh.indices.push_back(k);
  }
}

}  // namespace

engine::MeshPtr holoQuad(glm::vec2 size, glm::vec2 centre, HoloPlane plane) {
  auto mesh = std::make_shared<engine::Mesh>("holoQuad");
  const glm::vec2 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
  const auto at = [&](float u, float v) {
    const glm::vec2 p = glm::mix(lo, hi, glm::vec2(u, v));
    return plane == HoloPlane::XY ? glm::vec3(p.x, p.y, 0.0f) : glm::vec3(p.x, 0.0f, p.y);
  };
  const glm::vec3 normal = plane == HoloPlane::XY ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
  for (const glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
    mesh->vertices.push_back({at(c.x, c.y), normal, glm::vec4(1.0f), c});
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->markDirty();
  return mesh;
}

engine::MeshPtr holoLitQuad(glm::vec2 size, const std::vector<engine::TexturePtr>& pictures) {
  const bool usable = !pictures.empty() && std::all_of(pictures.begin(), pictures.end(), [&](const engine::TexturePtr& p) {
    return p && p->width() == pictures.front()->width() && p->height() == pictures.front()->height();
  });
  if (!usable) {
    engine::log::warn("holoLitQuad: no pictures of one size; the whole quad is kept");
    return holoQuad(size);
  }
  const LitCells cells = litCells(pictures);
  auto mesh = std::make_shared<engine::Mesh>("holoLitQuad");
  const glm::vec2 step(1.0f / static_cast<float>(cells.cellsX), 1.0f / static_cast<float>(cells.cellsY));
  for (int j = 0; j < cells.cellsY; ++j) {
    const float v0 = static_cast<float>(j) * step.y, v1 = std::min(v0 + step.y, 1.0f);
    for (int i = 0; i < cells.cellsX;) {
      if (!cells.at(i, j)) {
        ++i;
        continue;
      }
      const int first = i;
      while (i < cells.cellsX && cells.at(i, j)) ++i;
      addQuad(*mesh, size, {static_cast<float>(first) * step.x, v0}, {std::min(static_cast<float>(i) * step.x, 1.0f), v1});
    }
  }
  mesh->markDirty();
  return mesh;
}

engine::MeshPtr holoGlow(glm::vec2 size) {
  constexpr int kRings = 10, kSides = 32;
  auto mesh = std::make_shared<engine::Mesh>("holoGlow");
  // The light of a painted glow, (1 - r)^2.2 at its brightest, under the hologram's scanlines on average.
  const auto light = [](float r) { return std::min(1.0f, std::pow(1.0f - r, 2.2f) * 1.14f); };
  const std::uint32_t middle = vertex(*mesh, glm::vec2(0.0f), light(0.0f));
  for (int ring = 1; ring <= kRings; ++ring) {
    const float r = static_cast<float>(ring) / kRings;
    for (int i = 0; i < kSides; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kSides;
      vertex(*mesh, 0.5f * size * r * glm::vec2(std::cos(a), std::sin(a)), light(r));
    }
  }
  const auto at = [&](int ring, int i) { return middle + 1u + static_cast<std::uint32_t>((ring - 1) * kSides + (i % kSides)); };
  for (int i = 0; i < kSides; ++i)
    for (const std::uint32_t k : {middle, at(1, i + 1), at(1, i)}) mesh->indices.push_back(k);
  for (int ring = 2; ring <= kRings; ++ring)
    for (int i = 0; i < kSides; ++i) quadOf(*mesh, at(ring - 1, i), at(ring - 1, i + 1), at(ring, i + 1), at(ring, i));
  mesh->markDirty();
  return mesh;
}

engine::MeshPtr holoGrid(glm::vec2 size, float spacing) {
  auto mesh = std::make_shared<engine::Mesh>("holoGrid");
  const glm::vec2 lo = -0.5f * size, hi = 0.5f * size;
  const float unit = spacing / 64.0f;
  const auto edge = [](float v, float low, float high) { return std::abs(v - low) < 1e-3f || std::abs(v - high) < 1e-3f; };
  std::vector<float> xs, ys;
  for (float x = lo.x; x <= hi.x + 1e-3f; x += spacing) xs.push_back(x);
  for (float y = lo.y; y <= hi.y + 1e-3f; y += spacing) ys.push_back(y);
  // An edge's line keeps its inner half: it runs with the inside on its left
  // (down the left edge, up the right one, right along the bottom, left along the top).
  for (const float x : xs) {
    const bool leftEdge = std::abs(x - lo.x) < 1e-3f;
    lineStrip(*mesh, {x, leftEdge ? hi.y : lo.y}, {x, leftEdge ? lo.y : hi.y}, unit, edge(x, lo.x, hi.x));
  }
  for (const float y : ys) {
    const bool topEdge = std::abs(y - hi.y) < 1e-3f;
    lineStrip(*mesh, {topEdge ? hi.x : lo.x, y}, {topEdge ? lo.x : hi.x, y}, unit, edge(y, lo.y, hi.y));
  }
  for (const float x : xs)
    for (const float y : ys)
      if (!edge(x, lo.x, hi.x) && !edge(y, lo.y, hi.y)) spot(*mesh, {x, y}, 6.0f * unit, 0.3f);
  mesh->markDirty();
  return mesh;
}

}  // namespace content
