// Turns colliders into Bullet shapes (internal to physics).
#pragma once
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Bullet spreads a value that is not a number to everything it touches; these guard its inputs.
inline bool allFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool allFinite(const glm::quat& q) { return allFinite(glm::vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

// Everything a collider's shape depends on; a change means a rebuild.
struct ShapeParams {
  int kind = 0;
  glm::vec3 dims{0.0f};  // box size, or heightfield size
  float radius = 0.0f;
  float height = 0.0f;
  int axis = 0;
  int rows = 0, cols = 0;
  const float* data = nullptr;
  std::size_t count = 0;
  glm::vec3 scale{1.0f};  // the collider object's world scale
  bool operator==(const ShapeParams&) const = default;
};

// kind: the kind found last time, to skip finding it again (0: unknown).
ShapeParams describeShape(const Collider& collider, const glm::vec3& scale, int kind = 0);

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> heights;  // Bullet reads heightfields from here; it does not copy them
  btTransform offset;          // where the shape's origin sits in the collider's frame
  bool concave = false;
};

// Logs and returns nothing for shapes that cannot be built (bad sizes, a
// heightfield whose heights do not match its grid).
std::optional<BuiltShape> buildShape(const Collider& collider, const ShapeParams& params);

}  // namespace engine
