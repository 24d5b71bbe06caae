// How shots look, made to be cheap in numbers: a tracer look is one mesh and
// one material built once and shared by every round that wears it, and all
// rockets of a scene puff their smoke into one shared particle system, so a
// shot costs no uploads and no new buffers of its own.
#pragma once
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
// made on first use; content may restyle it. Rockets and seeking missiles puff into it as they fly.
engine::ParticleSystem& smokeTrails(engine::Scene& scene);
// One puff at a world position; dropped when the system is full.
void puffSmoke(engine::ParticleSystem& trails, const glm::vec3& position, const glm::vec3& drift);
// Puffs from `from` toward `to`, at least one and then one every few units
// (closer than a puff is wide), so a fast missile leaves one unbroken trail,
// not a string of beads a step apart.
void puffSmokeAlong(engine::ParticleSystem& trails, const glm::vec3& from, const glm::vec3& to,
                    const glm::vec3& drift);

}  // namespace kit
