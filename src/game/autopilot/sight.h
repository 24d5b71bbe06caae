// What the autopilot reads off the scene, as a pilot reads the world and the
// screen: targets by tag, where an on-screen control sits, how far the ground
// is, the angles between where the jet points and where it should.
#pragma once
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game::autopilot {

// The component on the (first) active object with the tag; null when there is none.
template <class T>
T* onTagged(engine::Scene& scene, const char* tag) {
  engine::GameObject* o = scene.findWithTag(tag);
  return o && o->activeInHierarchy() ? o->getComponent<T>() : nullptr;
}

// Active objects carrying any of the tags.
std::vector<engine::GameObject*> activeWithTags(engine::Scene& scene, std::initializer_list<const char*> tags);

// The nearest of the candidates to `from`; null when there are none.
engine::GameObject* nearest(const std::vector<engine::GameObject*>& candidates, const glm::vec3& from);

// Where a finger taps the named on-screen control (engine::controlPoint);
// nullopt when it is missing or hidden.
std::optional<glm::vec2> controlPoint(engine::Scene& scene, const char* name);

// Where a finger taps the immediate-mode GUI's button of that text as it was
// drawn last frame (pixels, bottom left); nullopt when none was.
std::optional<glm::vec2> guiButtonPoint(engine::Engine& engine, std::string_view text);
// The number a GUI label drawn last frame shows after `prefix` ("Score 1250"
// for "Score "); nullopt when no such label was drawn.
std::optional<int> guiNumber(engine::Engine& engine, std::string_view prefix);

// How far along the ray the first collider is (not counting `ignore` and what
// is below it); `range` when nothing is that near, or without physics.
float clearance(engine::Engine& engine, const glm::vec3& from, const glm::vec3& direction, float range,
                const engine::GameObject* ignore);

// The middle of an object's body (its collider), not its origin: a building
// stands on its origin, and rounds aimed there strike the ground before it.
glm::vec3 bodyCentre(const engine::GameObject& o);

// Heading (degrees about y, 0 along +z, positive to the right) and climb
// (degrees above the horizon) of a direction.
float headingOf(const glm::vec3& direction);
float climbOf(const glm::vec3& direction);
// Angle between two directions in degrees.
float angleBetween(const glm::vec3& a, const glm::vec3& b);

// Follows one target between frames to estimate its velocity, so shots can
// lead it. Switching to another target starts the estimate again.
class TargetTrack {
 public:
  // This frame's sighting; dt is the game time since the last one.
  void see(engine::GameObject* target, float dt);
  engine::GameObject* target() const;
  glm::vec3 position() const { return position_; }
  glm::vec3 velocity() const { return velocity_; }
  // Where to aim so that a shot of `shotSpeed` from `from` meets the target.
  glm::vec3 leadPoint(const glm::vec3& from, float shotSpeed) const;
  void clear() { *this = TargetTrack{}; }

 private:
  engine::Ref<engine::GameObject> target_;
  glm::vec3 position_{0.0f};
  glm::vec3 velocity_{0.0f};
  bool hasVelocity_ = false;
};

}  // namespace game::autopilot
