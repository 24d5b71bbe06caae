// A mission's sky, haze and light in one call, as the mission tables list them.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/environment.h"

namespace content {

engine::Environment sky(glm::vec3 top, glm::vec3 horizon, glm::vec3 ground, glm::vec3 fog, float density,
                        glm::vec3 sunDirection, glm::vec3 sun, glm::vec3 ambient, bool sunDisc = true);

}  // namespace content
