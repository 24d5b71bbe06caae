// Axis-aligned boxes and view frustums: what visibility and culling test.
#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;  // nothing enclosed yet

  static Bounds fromCenterExtents(const glm::vec3& center, const glm::vec3& extents);
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  void encapsulate(const glm::vec3& p);
  void encapsulate(const Bounds& b);
  void expand(float amount);  // grows every side by amount
  bool contains(const glm::vec3& p) const;
  // From p to the nearest point of the box (0 inside it).
  float distanceTo(const glm::vec3& p) const;
  // The box around this one after a transform (all eight corners).
  Bounds transformed(const glm::mat4& m) const;
};

// Six inward-facing planes (ax + by + cz + d >= 0 inside) of a view-projection matrix.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  bool intersects(const Bounds& b) const;
  bool contains(const glm::vec3& p) const;

 private:
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
