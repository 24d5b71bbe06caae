/*
 * Stores a pose relative to the parent and works out the world pose on demand by recursing up the
 * parent chain. Nothing is cached, so a world read costs more the deeper the object sits, and a
 * moved parent shows at once in its descendants. World setters convert through the current parent
 * back to local values, and the turning and moving helpers end in those setters or in the local
 * rotation. The free functions convert between directions, quaternions and Euler degrees.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

namespace engine {

glm::quat lookRotation(const glm::vec3& dir, const glm::vec3& worldUp) {
  if (glm::length(dir) < 1e-6f) return {1.0f, 0.0f, 0.0f, 0.0f};
  const glm::vec3 f = glm::normalize(dir);
  const glm::vec3 upHint = std::fabs(glm::dot(f, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
  // Left-handed basis: right = up x forward.
  const glm::vec3 r = glm::normalize(glm::cross(upHint, f));
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::quat quatFromEuler(const glm::vec3& d) {
  const glm::quat qx = glm::angleAxis(d.x * kDeg2Rad, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(d.y * kDeg2Rad, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(d.z * kDeg2Rad, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: z, then x, then y. eulerFromQuat relies on this same order.
  return glm::normalize(qy * qx * qz);
}

// Rotates the three axes and reads the angles off their components. Pitch comes from asin, so it
// lies within 90 degrees of level before wrapping: -10 comes back as 350.
glm::vec3 eulerFromQuat(const glm::quat& qIn) {
  const glm::quat q = glm::normalize(qIn);
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  const glm::vec3 r = q * glm::vec3(1, 0, 0);
  const glm::vec3 u = q * glm::vec3(0, 1, 0);
  // With R = Ry * Rx * Rz: forward = (cx sy, -sx, cx cy), right.y = cx sz, up.y = cx cz.
  const float sx = clamp(-f.y, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down: fold the roll into the heading.
    z = 0.0f;
    // Here cx is near 0, so right.y and up.y no longer tell the roll. Looking straight down, pitch
    // 90, heading 30 and roll 10 come back as 90, 20 and 0, the same rotation.
    y = std::atan2(-r.z, r.x);
  }
  return {wrapAngle360(x * kRad2Deg), wrapAngle360(y * kRad2Deg), wrapAngle360(z * kRad2Deg)};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // Read before the links change, while these still go through the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    // The setters convert through parent_, so they must run after it is replaced.
    setPosition(wp);
    setRotation(wr);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3. An axis where the parent's scale is
    // 0 cannot be divided and takes the world value as it is.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  owner_.onParentChanged();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

Transform* Transform::find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_.name() != head) continue;
    if (slash == std::string::npos) return c;
    // Siblings may share a name, so a branch without the rest of the path does not end the search.
    if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { localRotation_ = quatFromEuler(d); }

glm::mat4 Transform::localToWorld() const {
  // Translation times rotation times scale, written out: the rotation's
  // columns scaled, the position last (two full matrix products cost more).
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::mat4 m(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                    glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  return parent_ ? parent_->localToWorld() * m : m;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies per axis and ignores rotation, so under a turned parent with uneven scale it only
// approximates the true world scale.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

void Transform::setRotation(const glm::quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(quatFromEuler(d)); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}


void Transform::setForward(const glm::vec3& dir, const glm::vec3& worldUp) {
  // A direction too short to normalise leaves the rotation alone, whereas lookRotation would
  // return identity. So lookAt on its own position does nothing.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // Self turns delta but does not scale it: at a heading of 90 degrees, (0, 0, 2) moves the object
  // 2 world units along +x.
  const glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
  turn(quatFromEuler(eulerDegrees), space);
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  if (glm::length(axis) < 1e-9f) return;
  turn(glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)), space);
}

// Self: about the object's own axes; World: about the world's.
void Transform::turn(const glm::quat& q, Space space) {
  // Multiplying on the right turns about the object's own axes and needs no parent; multiplying on
  // the left turns about the world's, so it works on the world rotation.
  if (space == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  setForward(worldPoint - position(), worldUp);
}

}  // namespace engine
