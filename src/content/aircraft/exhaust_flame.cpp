/*
 * Adds a flame particle system on a child object of the mount and returns it, so the caller can
 * adjust the settings.
 */
#include "content/aircraft/exhaust_flame.h"

namespace content {

engine::ParticleSystem& addExhaustFlame(engine::Scene& scene, engine::GameObject& mount, const glm::vec3& offset) {
  engine::GameObject& fx = scene.createObject("Exhaust Flame", &mount);
  fx.transform().setLocalPosition(offset);
  fx.transform().setLocalEulerAngles({0, 180, 0});  // particles leave along +z: turn them to face back
  auto& ps = fx.addComponent<engine::ParticleSystem>();
  // At 90 a second, each living 0.35 s, about 31 particles exist at once.
  ps.emissionRate = 90.0f;
  ps.startLifetime = 0.35f;
  ps.startSpeed = 14.0f;
  ps.startSize = 1.1f;
  ps.coneAngle = 6.0f;
  ps.coneRadius = 0.25f;
  ps.shape = engine::ParticleShape::Flame;
  ps.startColor = {1.0f, 0.62f, 0.25f, 0.9f};
  ps.sizeOverLifetime = {0.6f, 1.0f, 1.6f};
  // Alpha ends at 0, so particles fade out instead of vanishing abruptly.
  ps.colorOverLifetime = {{1, 1, 1, 1}, {1, 0.6f, 0.4f, 0.5f}, {0.6f, 0.5f, 0.5f, 0}};
  return ps;
}

}  // namespace content
