/*
 * Copies the alpha of sprites into a spare rectangle of the font atlas and answers with their
 * texture coordinates there. place() looks a sprite up by address, and on a miss reserves a
 * bordered spot, fills it and notes the rectangle, which takeChanged() hands over once. One
 * Packer, made on first use, holds all the state, and its spots are never given back.
 */
#include "engine/gui/sprite_atlas.h"

#include <imgui.h>

#include <algorithm>
#include <map>

#include "engine/gui/fonts.h"
#include "engine/ui/sprites.h"

namespace engine::sprite_atlas {
namespace {

// Each copy has a border of its edge texels repeated, so filtering at its
// edge reads what a texture clamped to its edge would.
constexpr int kBorder = 2;

struct Packer {
  gui_fonts::AtlasArea room{};
  bool known = false;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::map<const Texture*, Place> placed;
  std::vector<Area> changed;
};

Packer& packer() {
  static Packer p;
  if (!p.known) {
    p.room = gui_fonts::spriteArea();
    p.known = true;
  }
  return p;
}

// A spot of w x h in the room, on the current shelf or a new one below it.
bool reserve(Packer& p, int w, int h, int& x, int& y) {
  if (w > p.room.width || h > p.room.height) return false;
  // With a room 100 wide and the shelf filled to 80, a spot of 30 would reach 110, so it opens a
  // new shelf below the tallest spot of this one.
  if (p.shelfX + w > p.room.width) {
    p.shelfY += p.shelfHeight;
    p.shelfX = 0;
    p.shelfHeight = 0;
  }
  if (p.shelfY + h > p.room.height) return false;
  x = p.room.x + p.shelfX;
  y = p.room.y + p.shelfY;
  p.shelfX += w;
  p.shelfHeight = std::max(p.shelfHeight, h);
  return true;
}

}  // namespace

bool place(const Texture& sprite, Place& out) {
  Packer& p = packer();
  if (const auto it = p.placed.find(&sprite); it != p.placed.end()) {
    out = it->second;
    return true;
  }
  if (!sprites::isPainted(sprite) || p.room.width <= 0) return false;
  ImFontAtlas& atlas = *gui_fonts::sharedAtlas();
  unsigned char* pixels = nullptr;
  int atlasW = 0, atlasH = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &atlasW, &atlasH);
  const int w = sprite.width(), h = sprite.height();
  int x = 0, y = 0;
  if (!pixels || w <= 0 || h <= 0 || !reserve(p, w + 2 * kBorder, h + 2 * kBorder, x, y)) return false;
  const std::vector<std::uint8_t>& rgba = sprite.pixels();
  for (int row = 0; row < h + 2 * kBorder; ++row)
    for (int col = 0; col < w + 2 * kBorder; ++col) {
      // For a sprite 16 wide, columns 0 to 19 read source columns 0, 0, 0, 1 and so on to 15, 15,
      // 15.
      const int sx = std::clamp(col - kBorder, 0, w - 1), sy = std::clamp(row - kBorder, 0, h - 1);
      pixels[static_cast<std::size_t>(y + row) * static_cast<std::size_t>(atlasW) + static_cast<std::size_t>(x + col)] =
          rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4 + 3];
    }
  p.changed.push_back({x, y, w + 2 * kBorder, h + 2 * kBorder});
  const float tw = static_cast<float>(atlasW), th = static_cast<float>(atlasH);
  // The border stays outside the coordinates given out.
  out = {static_cast<float>(x + kBorder) / tw, static_cast<float>(y + kBorder) / th,
         static_cast<float>(x + kBorder + w) / tw, static_cast<float>(y + kBorder + h) / th};
  p.placed[&sprite] = out;
  return true;
}

std::vector<Area> takeChanged() {
  std::vector<Area> areas;
  areas.swap(packer().changed);
  return areas;
}

}  // namespace engine::sprite_atlas
