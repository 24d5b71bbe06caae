// The holographic panel's flat parts: quads with texture coordinates 0..1, and
// the untextured glow and grid.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace content {

enum class HoloPlane {
  XY,  // facing -z: towards a camera that looks along +z
  XZ,  // facing +y: lies flat, for parts turned about their up axis
};

// A size.x by size.y quad centred on `centre` in its plane, texture coordinates 0..1.
engine::MeshPtr holoQuad(glm::vec2 size, glm::vec2 centre = glm::vec2(0.0f), HoloPlane plane = HoloPlane::XY);

// The XY holoQuad cut down to the cells of its face where one of `pictures`
// (the textures it may show, all of one size) has light enough to see, or
// near enough to be filtered in: the panel's pictures are mostly dark, and a
// blended quad costs every pixel it covers, lit or not. The kept cells of a
// row join into one strip. Pictures of mixed sizes keep the whole quad.
engine::MeshPtr holoLitQuad(glm::vec2 size, const std::vector<engine::TexturePtr>& pictures);

// The soft glow behind the panel: an ellipse filling size, its light (vertex
// alpha) falling from the middle to nothing at the rim. Untextured, so its many
// pixels sample nothing.
engine::MeshPtr holoGlow(glm::vec2 size);

// The panel's grid: thin lines `spacing` apart from the lower left corner
// across size, each a bright core with a faint halo (vertex alpha), and a dot
// where they cross. Untextured, and it covers only the lines.
engine::MeshPtr holoGrid(glm::vec2 size, float spacing);

}  // namespace content
