#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"

namespace engine {
namespace {

std::vector<glm::vec2> quad(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Where a ray from the centre at this angle leaves the unit square.
glm::vec2 squareEdgePoint(float degrees) {
  const float r = degrees * kDeg2Rad;
  const glm::vec2 d(std::cos(r), std::sin(r));
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return glm::vec2(0.5f) + d * t;
}

std::vector<glm::vec2> radialFan(int origin, float amount, bool clockwise) {
  static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float a0 = kStart[origin];
  const float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
  const float a1 = a0 + sweep;
  std::vector<glm::vec2> fan{{0.5f, 0.5f}, squareEdgePoint(a0)};
  // The square's edge is straight between corners, so the corners passed are all we need.
  if (clockwise) {
    for (float c = std::floor((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f; c > a1; c -= 90.0f)
      if (c < a0) fan.push_back(squareEdgePoint(c));
  } else {
    for (float c = std::ceil((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f; c < a1; c += 90.0f)
      if (c > a0) fan.push_back(squareEdgePoint(c));
  }
  fan.push_back(squareEdgePoint(a1));
  return fan;
}

void appendFan(const std::vector<glm::vec2>& fan, const UiFrame& f, const glm::vec4& color,
               const glm::vec2& uvMin, const glm::vec2& uvMax, std::vector<UiVertex>& out) {
  const Rect& r = f.rect;
  auto vertex = [&](const glm::vec2& n) {
    const glm::vec2 local = r.min() + n * r.size();
    const glm::vec2 uv(uvMin.x + (uvMax.x - uvMin.x) * n.x, uvMin.y + (uvMax.y - uvMin.y) * (1.0f - n.y));
    return UiVertex{glm::vec2(f.toScreen * glm::vec3(local, 1.0f)), uv, color};
  };
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    out.push_back(vertex(fan[0]));
    out.push_back(vertex(fan[i]));
    out.push_back(vertex(fan[i + 1]));
  }
}

// The cells of a coverage grid of `count` cells that the texture span [a, b]
// (0..1) crosses, each with where it starts and ends along the span (0..1).
struct CellSpan {
  int cell;
  float from, to;
};
std::vector<CellSpan> cellSpans(float a, float b, int count) {
  const float n = static_cast<float>(count);
  if (!(b > a)) return {{std::clamp(static_cast<int>(a * n), 0, count - 1), 0.0f, 1.0f}};  // one texel stretched
  std::vector<CellSpan> spans;
  for (int cell = std::clamp(static_cast<int>(a * n), 0, count - 1); cell < count; ++cell) {
    const float c0 = std::max(static_cast<float>(cell) / n, a), c1 = std::min(static_cast<float>(cell + 1) / n, b);
    if (c0 >= b) break;
    if (c1 > c0) spans.push_back({cell, (c0 - a) / (b - a), (c1 - a) / (b - a)});
  }
  return spans;
}

// The part of the sprite between uvMin (its top left, v down the image) and
// uvMax, drawn over the frame as its coverage knows it: each row's runs of
// alike cells as one quad, grown down over the rows below that have the same
// run, so that few edges cross the shape (a software rasteriser shades the
// pixels round every edge twice). Those that need the texture go to
// `sampled`, those of plain colour to `plain`; clear cells are left out.
void appendByCoverage(const Texture::Coverage& cover, const UiFrame& f, const glm::vec4& color, const glm::vec2& uvMin,
                      const glm::vec2& uvMax, std::vector<UiVertex>& sampled, std::vector<UiVertex>& plain) {
  struct Run {
    Texture::Cell kind;
    std::size_t first, end;  // of the column spans
    float from, to;          // down the rows
  };
  const std::vector<CellSpan> cols = cellSpans(uvMin.x, uvMax.x, cover.cols);
  std::vector<Run> open, next;
  const auto emit = [&](const Run& r) {
    // Rows run down the image, up the quad.
    appendFan(quad(cols[r.first].from, 1.0f - r.to, cols[r.end - 1].to, 1.0f - r.from), f, color, uvMin, uvMax,
              r.kind == Texture::Cell::White ? plain : sampled);
  };
  for (const CellSpan& row : cellSpans(uvMin.y, uvMax.y, cover.rows)) {
    next.clear();
    for (std::size_t i = 0; i < cols.size();) {
      const Texture::Cell kind = cover.at(cols[i].cell, row.cell);
      std::size_t end = i + 1;
      while (end < cols.size() && cover.at(cols[end].cell, row.cell) == kind) ++end;
      if (kind != Texture::Cell::Clear) {
        Run run{kind, i, end, row.from, row.to};
        const auto above = std::find_if(open.begin(), open.end(), [&](const Run& o) {
          return o.kind == kind && o.first == i && o.end == end;
        });
        if (above != open.end()) {
          run.from = above->from;
          open.erase(above);
        }
        next.push_back(run);
      }
      i = end;
    }
    for (const Run& r : open) emit(r);  // ended above this row
    open.swap(next);
  }
  for (const Run& r : open) emit(r);
}

// The frame's width and height on screen in pixels.
glm::vec2 sizeOnScreen(const UiFrame& f) {
  const glm::mat3& m = f.toScreen;
  return {glm::length(glm::vec2(m[0])) * f.rect.width, glm::length(glm::vec2(m[1])) * f.rect.height};
}
float ringRadiusOnScreen(const UiFrame& f) { return 0.5f * sizeOnScreen(f).x; }

// A ring is drawn as a mesh when shown round and near the size it was painted
// at: its texture is then read from the sharp top level, whose rim the mesh
// matches (much smaller, a blurrier level would be read, and the mesh's rim
// would look thinner than the picture's). A disc (no hole) has no rim to thin:
// shown smaller, the level read is as sharp on screen as the mesh's edge, so
// only much larger (its edge blurred over magnified texels) or tiny it stays
// sampled.
bool ringMeshMatches(const Texture& sprite, float inner, const UiFrame& f) {
  const glm::vec2 size = sizeOnScreen(f);
  const float scale = size.x / static_cast<float>(std::max(sprite.width(), 1));
  if (!(std::fabs(size.x - size.y) <= 0.02f * size.x) || scale > 1.41f) return false;
  return inner > 0.0f ? scale >= 0.71f : size.x >= 4.0f;
}

// A ring painted by sprites::ring, as a plain mesh round the frame's centre:
// bands whose edges fade out over a pixel in the vertices' alpha, as the
// painted rim does, so that nothing is sampled (a ring's rim is all its
// pixels, and sampling is most of a pixel's price on a software rasteriser).
// `inner` is the hole's radius over the outer one; with none (a circle) the
// inside is a polygon cut by halving (ears of every other corner, then of
// every other one left), so that few long edges cross it: a rasteriser
// shades the pixels along every edge twice, and a fan's spokes are many.
void appendRingMesh(float inner, const UiFrame& f, const glm::vec4& color, std::vector<UiVertex>& out) {
  const Rect& r = f.rect;
  const glm::mat3& m = f.toScreen;
  const float radius = ringRadiusOnScreen(f);
  if (!(radius > 0.5f) || !std::isfinite(radius)) return;
  const float h = 0.5f / radius;  // half a pixel, in the rim's radii
  struct Band {
    float radius, alpha;
  };
  std::vector<Band> bands;  // from the outside in
  if (inner <= 0.0f)
    bands = {{1.0f + h, 0.0f}, {1.0f - h, 1.0f}};
  else if (1.0f - inner > 2.0f * h)
    bands = {{1.0f + h, 0.0f}, {1.0f - h, 1.0f}, {inner + h, 1.0f}, {std::max(inner - h, 0.0f), 0.0f}};
  else  // thinner than a pixel: a fainter line that covers as much
    bands = {{1.0f + h, 0.0f}, {0.5f * (1.0f + inner), 2.0f * (1.0f - inner) / (1.0f - inner + 2.0f * h)},
             {std::max(inner - h, 0.0f), 0.0f}};
  // Chords within a tenth of a pixel of the circle.
  const int segments = std::clamp(static_cast<int>(std::ceil(3.1415927f * std::sqrt(radius / 0.2f) / 4.0f)) * 4, 16, 256);
  const glm::vec2 centre = r.center(), half = r.size() * 0.5f;
  auto vertex = [&](const Band& b, int s) {
    const float a = static_cast<float>(s) * (6.2831853f / static_cast<float>(segments));
    const glm::vec2 local = centre + half * b.radius * glm::vec2(std::cos(a), std::sin(a));
    return UiVertex{glm::vec2(m * glm::vec3(local, 1.0f)), {0.5f, 0.5f}, {glm::vec3(color), color.a * b.alpha}};
  };
  for (std::size_t k = 0; k + 1 < bands.size(); ++k)
    for (int s = 0; s < segments; ++s) {
      const UiVertex o0 = vertex(bands[k], s), o1 = vertex(bands[k], s + 1);
      const UiVertex i0 = vertex(bands[k + 1], s), i1 = vertex(bands[k + 1], s + 1);
      out.insert(out.end(), {o0, o1, i1});
      if (bands[k + 1].radius > 0.0f) out.insert(out.end(), {o0, i1, i0});
    }
  if (inner > 0.0f) return;
  std::vector<int> corners(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) corners[static_cast<std::size_t>(s)] = s;
  std::vector<int> left;
  while (corners.size() >= 3) {
    const std::size_t n = corners.size();
    left.clear();
    for (std::size_t j = 0; j < n; j += 2) {
      left.push_back(corners[j]);
      if (j + 1 < n)
        out.insert(out.end(), {vertex(bands.back(), corners[j]), vertex(bands.back(), corners[j + 1]),
                               vertex(bands.back(), corners[(j + 2) % n])});
    }
    if (n == 3) break;
    corners.swap(left);
  }
}

// The sampled part goes first, then the plain part from cmd.plainFrom.
void finishSampledThenPlain(UiDrawCommand& cmd, const std::vector<UiVertex>& plain) {
  cmd.plainFrom = cmd.vertices.size();
  cmd.vertices.insert(cmd.vertices.end(), plain.begin(), plain.end());
}

}  // namespace

std::vector<std::vector<glm::vec2>> fillShape(FillMethod method, int origin, float amount, bool clockwise) {
  const float a = std::isnan(amount) ? 0.0f : clamp01(amount);
  if (a <= 0.0f) return {};
  switch (method) {
    case FillMethod::Horizontal:
      return {clamp(origin, 0, 1) == fill_origin::Right ? quad(1.0f - a, 0.0f, 1.0f, 1.0f) : quad(0.0f, 0.0f, a, 1.0f)};
    case FillMethod::Vertical:
      return {clamp(origin, 0, 1) == fill_origin::Top ? quad(0.0f, 1.0f - a, 1.0f, 1.0f) : quad(0.0f, 0.0f, 1.0f, a)};
    case FillMethod::Radial360:
      if (a >= 1.0f) return {quad(0.0f, 0.0f, 1.0f, 1.0f)};
      return {radialFan(clamp(origin, 0, 3), a, clockwise)};
  }
  return {};
}

void Image::populate(const UiFrame& f, std::vector<UiDrawCommand>& out) const {
  UiDrawCommand cmd;
  cmd.kind = UiDrawKind::Image;
  cmd.objectName = gameObject().name();
  cmd.screenRect = frameScreenBounds(f);
  cmd.texture = sprite;
  const glm::vec4 c = drawColor();

  if (type == ImageType::Filled) {
    for (const auto& fan : fillShape(fillMethod, fillOrigin, fillAmount, fillClockwise))
      appendFan(fan, f, c, {0, 0}, {1, 1}, cmd.vertices);
  } else if (type == ImageType::Sliced && sprite && glm::any(glm::greaterThan(sliceBorder, glm::vec4(0.0f)))) {
    // Nine patches: the border keeps its size (shrunk evenly when the rect is too small).
    const Rect& r = f.rect;
    const float ppu = slicePixelsPerUnit > 0.0f ? slicePixelsPerUnit : 1.0f;
    glm::vec4 b = glm::max(sliceBorder, glm::vec4(0.0f)) / ppu;  // left, bottom, right, top
    const float sx = b.x + b.z > r.width && b.x + b.z > 0.0f ? r.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height && b.y + b.w > 0.0f ? r.height / (b.y + b.w) : 1.0f;
    b.x *= sx; b.z *= sx; b.y *= sy; b.w *= sy;
    const float tw = static_cast<float>(sprite->width()), th = static_cast<float>(sprite->height());
    const float xs[] = {0.0f, b.x / std::max(r.width, 1e-6f), 1.0f - b.z / std::max(r.width, 1e-6f), 1.0f};
    const float ys[] = {0.0f, b.y / std::max(r.height, 1e-6f), 1.0f - b.w / std::max(r.height, 1e-6f), 1.0f};
    const float us[] = {0.0f, sliceBorder.x / tw, 1.0f - sliceBorder.z / tw, 1.0f};
    const float vs[] = {1.0f, 1.0f - sliceBorder.y / th, sliceBorder.w / th, 0.0f};  // bottom row is v = 1
    const Texture::Coverage& cover = sprite->coverage();
    std::vector<UiVertex> plain;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        UiFrame patch = f;
        patch.rect = Rect(r.x + xs[i] * r.width, r.y + ys[j] * r.height, (xs[i + 1] - xs[i]) * r.width,
                          (ys[j + 1] - ys[j]) * r.height);
        appendByCoverage(cover, patch, c, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, cmd.vertices, plain);
      }
    finishSampledThenPlain(cmd, plain);
  } else if (const float inner = sprite ? sprites::ringInnerRadius(*sprite) : -1.0f;
             inner >= 0.0f && ringMeshMatches(*sprite, inner, f)) {
    cmd.plainFrom = 0;
    appendRingMesh(inner, f, c, cmd.vertices);
  } else if (sprite && !sprite->coverage().allMixed()) {
    std::vector<UiVertex> plain;
    appendByCoverage(sprite->coverage(), f, c, {0, 0}, {1, 1}, cmd.vertices, plain);
    finishSampledThenPlain(cmd, plain);
  } else {
    appendFan(quad(0, 0, 1, 1), f, c, {0, 0}, {1, 1}, cmd.vertices);
  }
  if (!cmd.vertices.empty()) out.push_back(std::move(cmd));
}

}  // namespace engine
