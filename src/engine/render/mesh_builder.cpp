/*
 * Turns shape calls into two growing arrays, vertices_ and indices_, which build() copies into a
 * Mesh. The solids are cut into triangles and quads in shape space; face() and the private quad()
 * place the corners with `at`, take the normal from the placed points and wind the piece to agree
 * with its outward hint. heightfield() and append() write the arrays themselves and settle winding
 * and normals on their own. The current colour is read while a shape is being added, so color()
 * has to come before the shapes it is meant for.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The inverse transpose keeps a normal square to its surface under uneven scale: with x doubled,
// (1, 1, 0) becomes (0.5, 1, 0). The result is not unit length, so callers normalize it or use
// only its sign.
glm::mat3 normalMatrix(const glm::mat4& m) { return glm::transpose(glm::inverse(glm::mat3(m))); }

// Positive when b lies counter-clockwise of a; the area, corner and inside tests below all rest on
// this sign.
float cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline: the unit square from (0, 0) gives 0 + 1
// + 1 + 0, halved to 1.
float signedArea(const std::vector<glm::vec2>& poly) {
  float a = 0.0f;
  for (std::size_t i = 0; i < poly.size(); ++i) a += cross2(poly[i], poly[(i + 1) % poly.size()]);
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. A point exactly on an edge counts as inside, so an outline
// corner touching a would-be ear's diagonal blocks that ear.
bool insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  const float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
  return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<int> triangulate(const std::vector<glm::vec2>& poly) {
  // `left` holds the corners not yet cut off, in outline order. The unit square first yields (3,
  // 0, 1), then the remaining (1, 2, 3): two triangles for four corners.
  std::vector<int> out, left(poly.size());
  for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<int>(i);
  std::size_t guard = 0;
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const int ip = left[(i + left.size() - 1) % left.size()], ic = left[i], in = left[(i + 1) % left.size()];
      const glm::vec2 &a = poly[static_cast<std::size_t>(ip)], &b = poly[static_cast<std::size_t>(ic)],
                      &c = poly[static_cast<std::size_t>(in)];
      // A straight corner (cross product 0) is passed over too, as clipping it would give a
      // triangle without area.
      if (cross2(b - a, c - b) <= 0.0f) continue;  // reflex corner
      bool ear = true;
      for (int j : left) {
        if (j == ip || j == ic || j == in) continue;
        if (insideTriangle(poly[static_cast<std::size_t>(j)], a, b, c)) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      out.insert(out.end(), {ip, ic, in});
      // Erasing keeps the order of the others, so what is left is still counter-clockwise. The
      // scan then restarts, because the neighbours' corners have changed.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was found
  }
  // The last three corners need no ear test. After an early break more than three are left, and
  // nothing is added here.
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

// The rightmost factor acts first: a point is scaled, then rotated, then moved, so the position is
// not affected by the scale.
glm::mat4 trs(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(quatFromEuler(eulerDegrees)) *
         glm::scale(glm::mat4(1.0f), scale);
}

MeshBuilder& MeshBuilder::color(const glm::vec4& rgba) {
  color_ = rgba;
  return *this;
}

// The normal comes from the transformed corners, not from `outward`, which only picks the side.
// That way uneven scale and mirroring in `at` need no special case.
void MeshBuilder::face(Corner a, Corner b, Corner c, const glm::vec3& outward, const glm::mat4& at,
                       const glm::vec4& rgba) {
  const glm::vec3 pa = glm::vec3(at * glm::vec4(a.pos, 1.0f));
  glm::vec3 pb = glm::vec3(at * glm::vec4(b.pos, 1.0f));
  glm::vec3 pc = glm::vec3(at * glm::vec4(c.pos, 1.0f));
  glm::vec3 n = glm::cross(pb - pa, pc - pa);
  const float len = glm::length(n);
  // Written as a negated comparison because a NaN length fails every comparison and so returns
  // here as well, before the division.
  if (!(len > 1e-12f)) return;  // degenerate (or not finite): nothing to draw
  n /= len;
  // The cross product of the edges has to point along the normal. Swapping two corners turns the
  // triangle over, and their uvs must move with them or the texture would be mirrored.
  if (glm::dot(n, normalMatrix(at) * outward) < 0.0f) {
    std::swap(pb, pc);
    std::swap(b.uv, c.uv);
    n = -n;
  }
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({pa, n, rgba, a.uv});
  vertices_.push_back({pb, n, rgba, b.uv});
  vertices_.push_back({pc, n, rgba, c.uv});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(Corner a, Corner b, Corner c, Corner d, const glm::vec3& outward, const glm::mat4& at) {
  // A flat quad's two triangles share the corners of its diagonal, with one
  // normal: four vertices instead of six. A bent or folded one (or one with a
  // corner collapsed, a cone's side) stays two faces of their own.
  glm::vec3 p[4];
  // Pointers rather than copies, so that positions and uvs can be walked by the same index in the
  // loops below.
  const Corner* corners[4] = {&a, &b, &c, &d};
  for (int k = 0; k < 4; ++k) p[k] = glm::vec3(at * glm::vec4(corners[k]->pos, 1.0f));
  // The normals of the halves (0, 1, 2) and (0, 2, 3), which meet along the diagonal from corner 0
  // to corner 2.
  const glm::vec3 n1 = glm::cross(p[1] - p[0], p[2] - p[0]), n2 = glm::cross(p[2] - p[0], p[3] - p[0]);
  const float l1 = glm::length(n1), l2 = glm::length(n2);
  // The length test comes first so that neither division meets a zero. A dot product of 0.9999
  // allows the halves to differ by about 0.8 degrees. In the fallback face() drops a half that has
  // no area and winds the other by itself.
  if (!(l1 > 1e-12f && l2 > 1e-12f) || glm::dot(n1 / l1, n2 / l2) < 0.9999f) {
    face(a, b, c, outward, at, color_);
    face(a, c, d, outward, at, color_);
    return;
  }
  glm::vec3 n = n1 / l1;
  const bool flip = glm::dot(n, normalMatrix(at) * outward) < 0.0f;
  if (flip) n = -n;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int k = 0; k < 4; ++k) vertices_.push_back({p[k], n, color_, corners[k]->uv});
  // The vertices stay in place when flipped; only the order of the last two indices in each half
  // is exchanged, which reverses both windings.
  if (flip)
    indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  else
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshBuilder& MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward,
                                   const glm::mat4& at) {
  face({a, {0, 0}}, {b, {1, 0}}, {c, {0, 1}}, outward, at, color_);
  return *this;
}

MeshBuilder& MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                               const glm::vec3& outward, const glm::mat4& at) {
  quad({a, {0, 0}}, {b, {1, 0}}, {c, {1, 1}}, {d, {0, 1}}, outward, at);
  return *this;
}

MeshBuilder& MeshBuilder::box(const glm::vec3& size, const glm::mat4& at) { return box(size, at, true); }

MeshBuilder& MeshBuilder::standingBox(const glm::vec3& size, const glm::mat4& at) { return box(size, at, false); }

// Each face is spanned by the two axes that follow its own, cyclically. For size (2, 4, 6) the +x
// face has its centre at (1, 0, 0) and half edges (0, 2, 0) and (0, 0, 3), so its first corner is
// (1, -2, -3). The corner order is the same for both signs; quad() turns the winding over where n
// asks for it.
MeshBuilder& MeshBuilder::box(const glm::vec3& size, const glm::mat4& at, bool underside) {
  const glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      // Axis 1 with a negative sign is the -y face. It is judged in shape space, so a rotation in
      // `at` carries the open side along.
      if (axis == 1 && sign < 0.0f && !underside) continue;
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = sign;
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      const glm::vec3 c = n * h, du = u * h, dv = v * h;
      quad({c - du - dv, {0, 0}}, {c + du - dv, {1, 0}}, {c + du + dv, {1, 1}}, {c - du + dv, {0, 1}}, n, at);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::taperedCylinder(float r0, float r1, float height, int segments, const glm::mat4& at) {
  // With two segments d0 and d1 would be opposite and their sum zero, which could not be
  // normalized below.
  segments = std::max(3, segments);
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    // Square to the slanted side: going up, the wall moves r1 - r0 outwards and `height` upwards.
    // For r0 = 2, r1 = 0, height 4 that is (-2, 4) against (4, 2), whose dot product is 0.
    const glm::vec3 out = glm::normalize(d0 + d1) * height + glm::vec3(0.0f, (r0 - r1), 0.0f);
    // With a zero radius two corners of the side coincide; quad() then falls back to single faces
    // and only one triangle of the segment remains. At the last segment u1 reaches 1 instead of
    // wrapping to 0, which works because segments share no vertices.
    quad({d0 * r0 + glm::vec3(0, y0, 0), {u0, 0}}, {d1 * r0 + glm::vec3(0, y0, 0), {u1, 0}},
         {d1 * r1 + glm::vec3(0, y1, 0), {u1, 1}}, {d0 * r1 + glm::vec3(0, y1, 0), {u0, 1}}, out, at);
    // Each cap is a fan round its centre, one triangle per segment, left out where the radius is
    // zero.
    if (r0 > 0.0f)
      face({{0, y0, 0}, {0.5f, 0.5f}}, {d0 * r0 + glm::vec3(0, y0, 0), {u0, 0}},
           {d1 * r0 + glm::vec3(0, y0, 0), {u1, 0}}, {0, -1, 0}, at, color_);
    if (r1 > 0.0f)
      face({{0, y1, 0}, {0.5f, 0.5f}}, {d0 * r1 + glm::vec3(0, y1, 0), {u0, 1}},
           {d1 * r1 + glm::vec3(0, y1, 0), {u1, 1}}, {0, 1, 0}, at, color_);
  }
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(float radius, float height, int segments, const glm::mat4& at) {
  return taperedCylinder(radius, radius, height, segments, at);
}

MeshBuilder& MeshBuilder::cone(float radius, float height, int segments, const glm::mat4& at) {
  return taperedCylinder(radius, 0.0f, height, segments, at);
}

MeshBuilder& MeshBuilder::wedge(const glm::vec3& size, const glm::mat4& at) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  const glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
  quad({bl, {0, 0}}, {br, {1, 0}}, {fr, {1, 1}}, {fl, {0, 1}}, {0, -1, 0}, at);         // bottom
  quad({bl, {0, 0}}, {br, {1, 0}}, {tr, {1, 1}}, {tl, {0, 1}}, {0, 0, -1}, at);         // back
  // The slope descends by size.y while advancing by size.z, so (0, size.z, size.y) is square to
  // it: for 2 and 4, (-2, 4) against (4, 2) gives 0.
  quad({tl, {0, 0}}, {tr, {1, 0}}, {fr, {1, 1}}, {fl, {0, 1}}, {0, size.z, size.y}, at);  // slope
  face({bl, {0, 0}}, {fl, {1, 0}}, {tl, {0, 1}}, {-1, 0, 0}, at, color_);
  face({br, {0, 0}}, {fr, {1, 0}}, {tr, {0, 1}}, {1, 0, 0}, at, color_);
  return *this;
}

MeshBuilder& MeshBuilder::sphere(float radius, int rings, int segments, const glm::mat4& at) {
  // A single ring would join pole to pole and enclose nothing, hence at least two.
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  // Ring 0 is the pole at +y and ring `rings` the one at -y; uv.y runs from 1 down to 0 between
  // them.
  auto point = [&](int ring, int seg) {
    const float t = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const float p = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    const glm::vec2 uv(static_cast<float>(seg) / static_cast<float>(segments), 1.0f - static_cast<float>(ring) / static_cast<float>(rings));
    return Corner{radius * glm::vec3(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)), uv};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Corner a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // The sphere is centred on the shape's origin, so the sum of the corner positions points
      // outwards through the middle of the patch.
      const glm::vec3 out = a.pos + b.pos + c.pos + d.pos;
      quad(a, b, c, d, out, at);  // the pole rows lose one degenerate half
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::extrude(const std::vector<glm::vec2>& outlineIn, float depth, const glm::mat4& at) {
  // Repeated neighbouring points, and a last point that closes the outline by repeating the first,
  // are removed because they would make edges of zero length.
  std::vector<glm::vec2> poly;
  for (const glm::vec2& p : outlineIn)
    if (poly.empty() || glm::distance(poly.back(), p) > 1e-6f) poly.push_back(p);
  while (poly.size() > 1 && glm::distance(poly.front(), poly.back()) <= 1e-6f) poly.pop_back();
  const float area = poly.size() >= 3 ? signedArea(poly) : 0.0f;
  // The negated test also catches an area that is NaN.
  if (!(std::fabs(area) > 1e-9f)) {
    log::warn("MeshBuilder::extrude: outline of ", outlineIn.size(), " point(s) encloses no area; skipped");
    return *this;
  }
  // Both triangulate() and the side normals further down rely on a counter-clockwise outline.
  if (area < 0.0f) std::reverse(poly.begin(), poly.end());
  glm::vec2 lo = poly[0], hi = poly[0];
  for (const glm::vec2& p : poly) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;
  const std::vector<int> tris = triangulate(poly);
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    for (float z : {z0, z1}) {
      Corner c[3];
      for (int k = 0; k < 3; ++k) {
        const glm::vec2 p = poly[static_cast<std::size_t>(tris[t + static_cast<std::size_t>(k)])];
        c[k] = {{p, z}, (p - lo) / span};
      }
      // Both caps use the same triangles and face() reverses one of them. The direction follows
      // the sign of z rather than the loop position, so a negative depth still gives caps facing
      // away from each other.
      face(c[0], c[1], c[2], {0, 0, z < 0.0f ? -1.0f : 1.0f}, at, color_);
    }
  }
  float run = 0.0f;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const glm::vec2 e = b - a;
    const float next = run + glm::length(e);
    // For a counter-clockwise outline the right-hand side of an edge is outside: an edge along (1,
    // 0) gets (0, -1). uv.x is the length walked so far, so a unit square's sides run 0 to 1, 1 to
    // 2 and so on to 4.
    quad({{a, z0}, {run, 0}}, {{b, z0}, {next, 0}}, {{b, z1}, {next, 1}}, {{a, z1}, {run, 1}}, {e.y, -e.x, 0.0f}, at);
    run = next;
  }
  return *this;
}

MeshBuilder& MeshBuilder::heightfield(const std::vector<float>& heights, int rows, int cols, const glm::vec3& size,
                                      const TerrainColor& colorOf, const glm::mat4& at) {
  // The dimensions are tested first, so the casts never see a negative number. Surplus heights are
  // accepted and ignored.
  if (rows < 2 || cols < 2 || heights.size() < static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {
    log::warn("MeshBuilder::heightfield: ", heights.size(), " height(s) for a ", rows, " x ", cols,
              " grid; skipped");
    return *this;
  }
  auto point = [&](int r, int c) {
    float h = heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)];
    // One bad sample becomes a point at height 0 instead of spoiling each triangle that touches
    // it.
    if (!std::isfinite(h)) h = 0.0f;
    const glm::vec2 uv(static_cast<float>(c) / static_cast<float>(cols - 1), static_cast<float>(r) / static_cast<float>(rows - 1));
    return Corner{{(uv.x - 0.5f) * size.x, h * size.y, (uv.y - 0.5f) * size.z}, uv};
  };
  // Every grid point may have two copies, alike but for the face they carry.
  // Of the two triangles of cell (r, c), the first ends on copy 0 of its
  // corner (r, c), the second on copy 1 of its corner (r + 1, c + 1), and a
  // triangle's flat colour and normal are those of the vertex it ends on. At
  // its other corners a triangle takes the copy its own row of cells made
  // (copy 0 on the cell's first row, copy 1 on the next), so that each vertex
  // is used by nearby triangles only, or any copy when that one is missing.
  const glm::vec3 up = normalMatrix(at) * glm::vec3(0, 1, 0);
  constexpr std::uint32_t kNone = ~0u;
  // Copy k of grid point id lies at id * 2 + k and holds a vertex index, or kNone while there is
  // none.
  std::vector<std::uint32_t> copies(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 2, kNone);
  struct Triangle {
    int corners[3];  // grid points (row * cols + col), wound to face up, ending on its own copy
    int row;         // of its cell
  };
  std::vector<Triangle> triangles;
  triangles.reserve(static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(cols - 1) * 2);
  // Adds only the vertex that carries the face and remembers the triangle. Its indices have to
  // wait, since the other corners may use copies that later cells make.
  auto tri = [&](int row, int a, int b, int own, int copy) {
    const int ids[3] = {a, b, own};
    Corner corners[3];
    glm::vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      corners[k] = point(ids[k] / cols, ids[k] % cols);
      p[k] = glm::vec3(at * glm::vec4(corners[k].pos, 1.0f));
    }
    glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float len = glm::length(n);
    if (!(len > 1e-12f)) return;  // degenerate (or not finite): nothing to draw
    n /= len;
    Triangle t{{a, b, own}, row};
    if (glm::dot(n, up) < 0.0f) {
      // Only the stored order changes; p[2] and corners[2] still describe the carrying vertex
      // pushed below.
      std::swap(t.corners[0], t.corners[1]);  // the other winding, still ending on its own corner
      n = -n;
    }
    glm::vec4 rgba = color_;
    if (colorOf) {
      // Height and slope are measured before `at`, so placing the terrain does not recolour it. A
      // 45 degree face has an upness of about 0.707 and so a slope of about 0.293.
      const glm::vec3 m = glm::cross(corners[1].pos - corners[0].pos, corners[2].pos - corners[0].pos);
      const float mlen = glm::length(m);
      const float upness = mlen > 0.0f ? std::fabs(m.y) / mlen : 1.0f;
      rgba = colorOf((corners[0].pos.y + corners[1].pos.y + corners[2].pos.y) / 3.0f, 1.0f - upness);
    }
    copies[static_cast<std::size_t>(own) * 2 + static_cast<std::size_t>(copy)] = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({p[2], n, rgba, corners[2].uv});
    triangles.push_back(t);
  };
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < cols; ++c) {
      // A point is p00 of at most one cell and p11 of at most one, so no copy slot is written
      // twice.
      const int p00 = r * cols + c, p01 = p00 + 1, p10 = p00 + cols, p11 = p10 + 1;
      if ((r + c) % 2 == 0) {  // alternate diagonals so the facets do not all lean one way
        tri(r, p01, p11, p00, 0);
        tri(r, p10, p00, p11, 1);
      } else {
        tri(r, p01, p10, p00, 0);
        tri(r, p01, p10, p11, 1);
      }
    }
  }
  // Finds the vertex for a corner whose colour and normal this triangle does not use. In a 2 x 2
  // grid points 0 and 3 carry the two faces while 1 and 2 get plain vertices here: four in all.
  // The new vertex is recorded, so the next triangle at that point reuses it.
  auto shared = [&](const Triangle& t, int id) {
    const auto at2 = static_cast<std::size_t>(id) * 2;
    const std::size_t first = id / cols == t.row ? 0 : 1;
    if (copies[at2 + first] != kNone) return copies[at2 + first];
    // Points on the grid's rim can have just one copy, as can the neighbours of a dropped
    // triangle.
    if (copies[at2 + 1 - first] != kNone) return copies[at2 + 1 - first];
    // A point no triangle ends on (a corner of the grid): a vertex of its own.
    const Corner corner = point(id / cols, id % cols);
    copies[at2 + first] = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({glm::vec3(at * glm::vec4(corner.pos, 1.0f)), glm::normalize(up), color_, corner.uv});
    return copies[at2 + first];
  };
  for (const Triangle& t : triangles) {
    // A face carried by its cell's first row is on copy 0, the other on copy 1. The slot is
    // filled, because a triangle is only stored together with its vertex.
    const std::uint32_t own = copies[static_cast<std::size_t>(t.corners[2]) * 2 +
                                     (t.corners[2] / cols == t.row ? 0 : 1)];
    indices_.insert(indices_.end(), {shared(t, t.corners[0]), shared(t, t.corners[1]), own});
  }
  // Holds for the whole mesh, including shapes added by face() and quad(): their corners share one
  // colour and normal, so it makes no difference which one is read.
  facesOnLastVertex_ = true;
  return *this;
}

MeshBuilder& MeshBuilder::append(const Mesh& mesh, const glm::mat4& at) {
  const glm::mat3 nm = normalMatrix(at);
  // A negative determinant means `at` mirrors, which would turn the triangles inside out.
  const bool flips = glm::determinant(glm::mat3(at)) < 0.0f;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const Vertex& v : mesh.vertices) {
    Vertex w = v;
    w.pos = glm::vec3(at * glm::vec4(v.pos, 1.0f));
    const glm::vec3 n = nm * v.normal;
    // A normal that comes out with zero length is kept as it was, since normalizing it would
    // divide by zero. Colours are the source mesh's own; color_ plays no part.
    w.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    vertices_.push_back(w);
  }
  facesOnLastVertex_ = facesOnLastVertex_ || mesh.facesOnLastVertex;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    // Checked before `base` is added: past that point a bad index could land on a vertex of
    // another shape.
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
    if (flips)  // wound the other way, still ending on the vertex that carries the face
      indices_.insert(indices_.end(), {base + b, base + a, base + c});
    else
      indices_.insert(indices_.end(), {base + a, base + b, base + c});
  }
  return *this;
}

// Copies the arrays, so the builder keeps its shapes and can go on to build a larger mesh.
// markDirty() comes after the arrays are filled because the bounds are computed from them.
std::shared_ptr<Mesh> MeshBuilder::build(const std::string& name) const {
  auto mesh = std::make_shared<Mesh>(name);
  mesh->vertices = vertices_;
  mesh->indices = indices_;
  mesh->facesOnLastVertex = facesOnLastVertex_;
  mesh->markDirty();
  return mesh;
}

}  // namespace engine
