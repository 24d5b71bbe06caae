// The HUD's sprites copied beside the glyphs: the same alpha under the same
// coordinates, a border as clamping reads it, and only painted sprites.
#include "engine/gui/sprite_atlas.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/gui/fonts.h"
#include "engine/ui/sprites.h"

namespace {

using namespace engine;

TEST(SpriteAtlas, PaintedSpritesAreCopiedOnceAsTheirAlpha) {
  const gui_fonts::AtlasArea room = gui_fonts::spriteArea();
  ASSERT_GT(room.width, 0);
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  gui_fonts::sharedAtlas()->GetTexDataAsAlpha8(&pixels, &w, &h);
  ASSERT_NE(pixels, nullptr);
  EXPECT_LE(room.x + room.width, w);
  EXPECT_LE(room.y + room.height, h);

  sprite_atlas::takeChanged();
  const TexturePtr icon = sprites::gearIcon(40);
  sprite_atlas::Place p{}, again{};
  ASSERT_TRUE(sprite_atlas::place(*icon, p));
  ASSERT_TRUE(sprite_atlas::place(*icon, again));
  EXPECT_EQ(p.u0, again.u0);
  EXPECT_EQ(p.v1, again.v1);
  const auto changed = sprite_atlas::takeChanged();
  ASSERT_EQ(changed.size(), 1u);  // copied once
  EXPECT_TRUE(sprite_atlas::takeChanged().empty());

  // Texel for texel, the corners one texel outside repeating the edge.
  const int x0 = static_cast<int>(p.u0 * static_cast<float>(w) + 0.5f), y0 = static_cast<int>(p.v0 * static_cast<float>(h) + 0.5f);
  EXPECT_EQ(static_cast<int>(p.u1 * static_cast<float>(w) + 0.5f) - x0, 40);
  EXPECT_EQ(static_cast<int>(p.v1 * static_cast<float>(h) + 0.5f) - y0, 40);
  EXPECT_GE(changed[0].x, room.x);
  EXPECT_GE(changed[0].y, room.y);
  int mismatches = 0;
  for (int y = -1; y <= 40; ++y)
    for (int x = -1; x <= 40; ++x) {
      const int sx = std::clamp(x, 0, 39), sy = std::clamp(y, 0, 39);
      const int alpha = icon->pixels()[static_cast<std::size_t>((sy * 40 + sx) * 4 + 3)];
      mismatches += pixels[static_cast<std::size_t>((y0 + y) * w + x0 + x)] != alpha;
    }
  EXPECT_EQ(mismatches, 0);
}

TEST(SpriteAtlas, OnlyPaintedSpritesThatFit) {
  Texture picture(8, 8, "picture");  // may hold colour: not a sprite
  picture.fill({1, 1, 1, 1});
  sprite_atlas::Place p{};
  EXPECT_FALSE(sprite_atlas::place(picture, p));
  const gui_fonts::AtlasArea room = gui_fonts::spriteArea();
  EXPECT_FALSE(sprite_atlas::place(*sprites::roundedRect(room.width + 1, 8, 2.0f), p));  // wider than the room
}

}  // namespace
