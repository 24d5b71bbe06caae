// The hot flame behind a nozzle: short-lived additive particles blown back
// from a mount whose -z points out of the nozzle (the aircraft builder's
// Exhaust mounts face that way), drawn as one flame.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace content {

// Adds an "Exhaust Flame" child at offset (in the mount's space).
engine::ParticleSystem& addExhaustFlame(engine::Scene& scene, engine::GameObject& mount,
                                        const glm::vec3& offset = glm::vec3(0.0f));

}  // namespace content
