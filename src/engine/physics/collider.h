// Collision shapes. A collider joins the nearest Rigidbody on its object or
// above it (several colliders make one compound body); with none above it, it
// is static. Each collider carries its own tag, so contacts can tell a wheel
// from the fuselage of one aircraft.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Collider : public Component {
 public:
  // Empty: the tag of the collider's object.
  std::string tag;
  // Triggers are kept out of the simulation: they neither collide nor report.
  bool isTrigger = false;
  // Offset of the shape in the object's frame (scaled with the object).
  glm::vec3 center{0.0f};

  const std::string& effectiveTag() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // full extents
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis: 0 = x, 1 = y, 2 = z
};

// A height grid: heights[row * cols + col]; columns run along +x, rows along
// +z, from the object's origin (plus center) to size.x, size.z. Heights are
// multiplied by size.y.
class HeightfieldCollider : public Collider {
 public:
  std::vector<float> heights;
  int rows = 0;
  int cols = 0;
  glm::vec3 size{1.0f};
};

}  // namespace engine
