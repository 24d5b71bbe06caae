// Flat quads for the holographic panel, with texture coordinates 0..1 (or 0..tiles).
#pragma once
#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace content {

enum class HoloPlane {
  XY,  // facing -z: towards a camera that looks along +z
  XZ,  // facing +y: lies flat, for parts turned about their up axis
};

// A size.x by size.y quad centred on `centre` in its plane; its texture repeats `tiles` times.
engine::MeshPtr holoQuad(glm::vec2 size, glm::vec2 centre = glm::vec2(0.0f), HoloPlane plane = HoloPlane::XY,
                         glm::vec2 tiles = glm::vec2(1.0f));

}  // namespace content
