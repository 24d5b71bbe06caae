/*
 * Turns a collider into a Bullet shape in two stages. describeShape gathers the sizes, scale and
 * kind into a ShapeParams that can be compared cheaply with an earlier one, and buildShape makes
 * the shape from it. Bad sizes are raised to a small minimum with a warning, while an unknown kind
 * or a mismatched height grid yields no shape. A heightfield also carries its own copy of the
 * heights and an offset, both of which must stay with the shape.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

// kUnknown must stay 0, since describeShape takes a kind of 0 as a request to find it out.
enum Kind { kUnknown, kBox, kSphere, kCapsule, kHeightfield };

constexpr float kMinExtent = 1e-3f;

bool finite(float v) { return std::isfinite(v); }

// Sizes must be positive and finite; a degenerate one is raised to a hair so the
// collider still exists, with one line saying so.
float sanitizeExtent(float v, const Collider& c, const char* what) {
  // NaN, infinity, negative and tiny values all fail this one test.
  if (finite(v) && v >= kMinExtent) return v;
  log::warn("Collider on '", c.gameObject().name(), "' has ", what, " ", v, "; using ", kMinExtent);
  return kMinExtent;
}

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

int kindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
  if (dynamic_cast<const SphereCollider*>(&c)) return kSphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return kCapsule;
  if (dynamic_cast<const HeightfieldCollider*>(&c)) return kHeightfield;
  return kUnknown;
}

}  // namespace

// A non-zero kind must match the collider's real type, because the casts below are not checked at
// run time.
ShapeParams describeShape(const Collider& collider, const glm::vec3& scale, int kind) {
  ShapeParams p;
  p.kind = kind ? kind : kindOf(collider);
  // Mirroring an object changes only the signs of its scale, so it gives equal parameters.
  p.scale = glm::abs(scale);
  switch (p.kind) {
    case kBox: p.dims = static_cast<const BoxCollider&>(collider).size; break;
    case kSphere: p.radius = static_cast<const SphereCollider&>(collider).radius; break;
    case kCapsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      p.radius = capsule.radius;
      p.height = capsule.height;
      p.axis = capsule.direction;
      break;
    }
    case kHeightfield: {
      const auto& field = static_cast<const HeightfieldCollider&>(collider);
      p.dims = field.size;
      p.rows = field.rows;
      p.cols = field.cols;
      // Comparisons see the address and count of the heights, not their values.
      p.data = field.heights.data();
      p.count = field.heights.size();
      break;
    }
    default: break;
  }
  return p;
}

std::optional<BuiltShape> buildShape(const Collider& c, const ShapeParams& p) {
  BuiltShape out;
  out.offset.setIdentity();
  const glm::vec3 s = p.scale;
  switch (p.kind) {
    case kBox: {
      // Bullet takes half sizes: a width of 2 at scale 3 is 6 across, so half.x is 3.
      const glm::vec3 half{sanitizeExtent(std::fabs(p.dims.x * s.x), c, "box width") * 0.5f,
                           sanitizeExtent(std::fabs(p.dims.y * s.y), c, "box height") * 0.5f,
                           sanitizeExtent(std::fabs(p.dims.z * s.z), c, "box depth") * 0.5f};
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      out.shape = std::move(box);
      return out;
    }
    case kSphere: {
      // A sphere must stay round, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      const float r = sanitizeExtent(p.radius * std::max({s.x, s.y, s.z}), c, "sphere radius");
      out.shape = std::make_unique<btSphereShape>(r);
      return out;
    }
    case kCapsule: {
      int axis = p.axis;
      if (axis < 0 || axis > 2) {
        log::warn("Capsule on '", c.gameObject().name(), "' has direction ", axis, "; using 1 (y)");
        axis = 1;
      }
      // The radius follows the larger of the two scales across the capsule's axis; the height
      // follows the scale along it.
      const float across = axis == 0 ? maxAbs(s.y, s.z) : axis == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
      const float r = sanitizeExtent(p.radius * across, c, "capsule radius");
      const float h = finite(p.height) ? std::fabs(p.height * s[axis]) : 0.0f;
      // Radius 0.5 and height 2 leave 1 between the centres. A height below the diameter gives 0,
      // which makes the capsule a sphere.
      const float between = std::max(0.0f, h - 2.0f * r);  // Bullet's height is between the cap centres
      if (axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, between);
      else if (axis == 1) out.shape = std::make_unique<btCapsuleShape>(r, between);
      else out.shape = std::make_unique<btCapsuleShapeZ>(r, between);
      return out;
    }
    case kHeightfield: {
      const auto& field = static_cast<const HeightfieldCollider&>(c);
      if (p.rows < 2 || p.cols < 2 || field.heights.size() != static_cast<std::size_t>(p.rows) * p.cols) {
        log::warn("Heightfield on '", c.gameObject().name(), "' has ", field.heights.size(), " heights for a ",
                  p.rows, " x ", p.cols, " grid; it is left out of physics");
        return std::nullopt;
      }
      // The shape keeps a pointer into this copy. Moving the result keeps the vector's buffer in
      // place, but resizing the vector later would leave the shape reading freed memory.
      out.heights = field.heights;
      // Both bounds start at 0, so the range always includes it: heights from 2 to 5 give 0 to 5.
      float lo = 0.0f, hi = 0.0f;
      for (float& h : out.heights) {
        if (!finite(h)) h = 0.0f;
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
      const glm::vec3 extent{sanitizeExtent(std::fabs(p.dims.x * s.x), c, "heightfield width"),
                             std::fabs(p.dims.y * s.y),
                             sanitizeExtent(std::fabs(p.dims.z * s.z), c, "heightfield depth")};
      auto shape = std::make_unique<btHeightfieldTerrainShape>(p.cols, p.rows, out.heights.data(), lo, hi, 1, false);
      // A row of n samples spans n - 1 cells, so 5 columns over a width of 8 are 2 apart. The tiny
      // floor keeps the vertical scale above zero.
      shape->setLocalScaling(btVector3(extent.x / float(p.cols - 1), std::max(extent.y, 1e-6f),
                                       extent.z / float(p.rows - 1)));
      // Min/max heights per block of cells let a ray skip the blocks it passes
      // above or below, instead of testing every cell's triangles on its way.
      shape->buildAccelerator();
      // Bullet centres the grid on its bounds; shift it so that it starts at the
      // collider's origin and heights read as local y.
      out.offset.setOrigin(btVector3(extent.x * 0.5f, (lo + hi) * 0.5f * std::max(extent.y, 1e-6f), extent.z * 0.5f));
      out.shape = std::move(shape);
      out.concave = true;
      return out;
    }
    default:
      log::warn("Collider on '", c.gameObject().name(), "' is of a kind physics does not know; it is left out");
      return std::nullopt;
  }
}

}  // namespace engine
