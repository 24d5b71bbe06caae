// A template of scene objects. Where an editor would keep a stored object to
// clone, a prefab keeps the code that builds one: the projectile a launcher
// fires, the explosion a hit spawns, the wreck a kill leaves. Meshes and
// materials are shared between copies, so a copy costs its objects and
// components only.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Scene;

class Prefab {
 public:
  // Builds one copy (its root and any children) in the scene and returns the root.
  using Builder = std::function<GameObject&(Scene&)>;

  Prefab() = default;
  explicit Prefab(Builder builder) : builder_(std::move(builder)) {}

  explicit operator bool() const { return static_cast<bool>(builder_); }

  // A new copy at a world position and rotation. Like any new object, its
  // components wake after the current frame phase and start next frame.
  // An empty prefab builds nothing and returns null.
  GameObject* instantiate(Scene& scene, const glm::vec3& position, const glm::quat& rotation) const;

 private:
  Builder builder_;
};

}  // namespace engine
