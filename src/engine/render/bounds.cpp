/*
 * Does the box arithmetic and the plane tests used for culling. Boxes grow point by point, with
 * the empty flag standing in for real corners until the first point arrives. A frustum derives its
 * planes once, then tests points or whole boxes against them.
 */
#include "engine/render/bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::fromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
  const glm::vec3 e = glm::abs(extents);
  return {center - e, center + e, false};
}

void Bounds::encapsulate(const glm::vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& b) {
  // Merging the default corners of an empty box would stretch this one to the origin.
  if (b.empty) return;
  encapsulate(b.min);
  encapsulate(b.max);
}

void Bounds::expand(float amount) {
  if (empty) return;
  min -= glm::vec3(amount);
  max += glm::vec3(amount);
}

bool Bounds::contains(const glm::vec3& p) const {
  return !empty && glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

float Bounds::distanceTo(const glm::vec3& p) const {
  // For a box of 0..1 on each axis, p = (3, 0.5, 0.5) leaves (2, 0, 0), so the distance is 2.
  return glm::length(glm::max(glm::max(min - p, p - max), glm::vec3(0.0f)));
}

Bounds Bounds::transformed(const glm::mat4& m) const {
  if (empty) return *this;
  // Arvo's method: the new extents are the absolute matrix times the old ones.
  const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
  const glm::vec3 e = extents();
  const glm::mat3 r(m);
  glm::vec3 ne{0.0f};
  // Turning extents (1, 1, 1) by 45 degrees about y gives x = 0.707 + 0.707; signed terms could
  // cancel and shrink the box.
  for (int col = 0; col < 3; ++col) ne += glm::abs(r[col]) * e[col];
  return fromCenterExtents(c, ne);
}

Frustum::Frustum(const glm::mat4& m) {
  // Gribb-Hartmann: rows of the matrix combined (glm stores columns).
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::intersects(const Bounds& b) const {
  if (b.empty) return false;
  const glm::vec3 c = b.center();
  const glm::vec3 e = b.extents();
  for (const auto& p : planes_) {
    const glm::vec3 n(p);
    // The box's reach along the normal: it is rejected only when wholly behind one plane, so a box
    // just outside a frustum corner can still pass.
    const float r = glm::dot(e, glm::abs(n));
    if (glm::dot(n, c) + p.w < -r) return false;
  }
  return true;
}

bool Frustum::contains(const glm::vec3& p) const {
  for (const auto& pl : planes_)
    if (glm::dot(glm::vec3(pl), p) + pl.w < 0.0f) return false;
  return true;
}

}  // namespace engine
