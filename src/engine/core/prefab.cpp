/*
 * Runs the stored builder in a scene, then sets the root's position and rotation, overriding what
 * the builder gave it.
 */
#include "engine/core/prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

GameObject* Prefab::instantiate(Scene& scene, const glm::vec3& position,
                                const glm::quat& rotation) const {
  if (!builder_) return nullptr;
  GameObject& root = builder_(scene);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  return &root;
}

}  // namespace engine
