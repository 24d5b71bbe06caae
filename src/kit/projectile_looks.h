// How shots look, made to be cheap in numbers: a tracer look is one mesh and
// one material built once and shared by every round that wears it, and all
// rockets of a scene puff their smoke into one shared particle system, so a
// shot costs no uploads and no new buffers of its own.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}

namespace kit {

// A glowing streak that runs from the round's position along its flight.
struct TracerLook {
  engine::MeshPtr mesh;
  engine::MaterialPtr material;
};

// Builds the shared mesh and material once (content keeps the result).
TracerLook makeTracerLook(const glm::vec4& color, float length, float width);
// Gives one round the look (a MeshRenderer sharing both).
void addTracer(engine::GameObject& round, const TracerLook& look);

// The scene's smoke-trail system (world space, on the "Projectiles" object),
// made on first use; content may restyle it. Each rocket and seeking missile
// draws its own trail in it, a ribbon through the points it has passed.
engine::ParticleSystem& smokeTrails(engine::Scene& scene);
// Adds the next point of a trail, drifting at `drift`; a `trail` of 0 starts a
// new one (and is set to it). Dropped when the system is full: the ribbon then
// runs straight on to the next point.
void extendSmokeTrail(engine::ParticleSystem& trails, std::uint32_t& trail, const glm::vec3& position,
                      const glm::vec3& drift);

}  // namespace kit
