#include "kit/projectile_looks.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "kit/projectile.h"

namespace kit {

TracerLook makeTracerLook(const glm::vec4& color, float length, float width) {
  TracerLook look;
  // The streak runs ahead of the round's position: one that trailed behind
  // would reach back past the muzzle on the frame a round is fired, through a
  // chase camera close behind the gun.
  look.mesh = engine::MeshBuilder()
                  .box({width, width, length}, engine::trs({0.0f, 0.0f, length * 0.5f}))
                  .build("tracer");
  look.material = engine::makeMaterial(color, engine::Shading::Additive);
  look.material->doubleSided = true;
  return look;
}

void addTracer(engine::GameObject& round, const TracerLook& look) {
  round.addComponent<engine::MeshRenderer>(look.mesh, look.material);
}

engine::ParticleSystem& smokeTrails(engine::Scene& scene) {
  engine::GameObject& holder = ProjectileFlight::of(scene).gameObject();
  if (auto* ps = holder.getComponent<engine::ParticleSystem>()) return *ps;
  auto& ps = holder.addComponent<engine::ParticleSystem>();
  ps.playOnAwake = false;
  ps.emissionRate = 0.0f;
  ps.simulationSpace = engine::Space::World;
  ps.maxParticles = 6000;
  ps.startLifetime = 2.5f;
  ps.startSize = 2.0f;
  ps.shape = engine::ParticleShape::Ribbon;
  // As dense as the overlapping puffs the trail once was: about a third, thinning out as it spreads.
  ps.startColor = {0.78f, 0.78f, 0.76f, 0.36f};
  ps.sizeOverLifetime = {0.6f, 1.6f, 3.0f};
  ps.colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0.95f}, {1, 1, 1, 0.9f}, {1, 1, 1, 0.6f}, {1, 1, 1, 0}};
  ps.material.shading = engine::Shading::Transparent;
  return ps;
}

void extendSmokeTrail(engine::ParticleSystem& trails, std::uint32_t& trail, const glm::vec3& position,
                      const glm::vec3& drift) {
  if (!trail) trail = trails.newTrail();
  auto& live = trails.particles();
  if (static_cast<int>(live.size()) >= trails.maxParticles) return;
  engine::Particle p;
  p.position = position;
  p.velocity = drift;
  p.size = trails.startSize;
  p.color = trails.startColor;
  p.lifetime = trails.startLifetime;
  p.remaining = trails.startLifetime;
  p.trail = trail;
  live.push_back(p);
}

}  // namespace kit
