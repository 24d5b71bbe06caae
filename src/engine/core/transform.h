// Position, rotation and scale relative to the parent, in a left-handed, y-up
// frame: +z forward, +x right, +y up. Euler angles are degrees applied z, then
// x, then y, so a positive x pitches the nose down and a positive y turns right.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents; with keepWorld the world pose is kept, else the local one.
  void setParent(Transform* parent, bool keepWorld = true);
  bool isChildOf(const Transform& other) const;
  // A child (or deeper descendant with a '/'-separated path) by name.
  Transform* find(const std::string& path) const;

  // Local (parent-relative) pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);

  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Own axes in world space.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 back() const { return -forward(); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 left() const { return -right(); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 down() const { return -up(); }
  // Turns so that forward points along dir (up kept as close to worldUp as possible).
  void setForward(const glm::vec3& dir, const glm::vec3& worldUp = {0, 1, 0});

  void translate(const glm::vec3& delta, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

 private:
  friend class GameObject;
  void turn(const glm::quat& q, Space space);
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

// The rotation whose forward axis points along dir, its up as close to worldUp
// as possible; identity for a zero dir.
glm::quat lookRotation(const glm::vec3& dir, const glm::vec3& worldUp = {0, 1, 0});

// Euler conversions in the engine's convention (degrees, z then x then y).
glm::quat quatFromEuler(const glm::vec3& degrees);
// Angles in 0..360.
glm::vec3 eulerFromQuat(const glm::quat& q);

}  // namespace engine
