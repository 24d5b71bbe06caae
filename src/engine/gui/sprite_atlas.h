// Room in the GUI's font atlas for the HUD's sprites. Sprites are white
// shapes with alpha, as the glyphs are, so a copy of one beside the glyphs
// draws the same from the font atlas: a HUD's icons, panels and texts then
// share one texture and draw in a few calls instead of one per image.
#pragma once
#include <vector>

#include "engine/render/texture.h"

namespace engine::sprite_atlas {

struct Place {
  float u0, v0, u1, v1;  // the sprite's corners in the atlas (u0, v0 its top left)
};

// Where a painted sprite (sprites::isPainted) lies in the atlas, copied there
// on first use; false when it is not one or no longer fits.
bool place(const Texture& sprite, Place& out);

// An area of the atlas's pixels (texels, y down) changed since last asked.
struct Area {
  int x, y, width, height;
};
std::vector<Area> takeChanged();

}  // namespace engine::sprite_atlas
