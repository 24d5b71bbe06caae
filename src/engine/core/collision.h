// What a contact hook receives. Filled by the physics subsystem; declared here
// so that components can react to contacts without depending on physics.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Component;
class GameObject;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  Ref<Component> thisCollider;   // the collider of the receiving object at this point
  Ref<Component> otherCollider;
  std::string thisTag;           // the tags those colliders carry
  std::string otherTag;
};

struct Collision {
  Ref<GameObject> other;         // the object that owns the other body
  std::string otherTag;
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

}  // namespace engine
