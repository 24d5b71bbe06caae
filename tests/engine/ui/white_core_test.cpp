// Round sprites are drawn in plain colour where they are opaque white, and
// sampled only near their edges: the plain part must be truly white in the
// texture (or the picture changes), and the two parts must tile the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/sprites.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine;

// The texel (x right, y down) lies in the white core or, for bands, in the
// bands through it to the edges, grown by `grow` texels.
bool inWhiteArea(const Texture& t, float x, float y, float grow) {
  const glm::vec4 c = t.whiteCore * glm::vec4(t.width(), t.height(), t.width(), t.height());
  const bool inX = x >= c.x - grow && x <= c.z + grow, inY = y >= c.y - grow && y <= c.w + grow;
  return t.whiteBands ? inX || inY : inX && inY;
}

TEST(SpriteWhiteCore, EveryTexelFilteringReadsInTheCoreIsOpaqueWhite) {
  const struct {
    const char* name;
    TexturePtr sprite;
  } cases[] = {
      {"circle 128", sprites::circle(128)},
      {"circle 37", sprites::circle(37)},
      {"rounded rect 64x128 r24", sprites::roundedRect(64, 128, 24)},
      {"rounded rect 18x64 r8 (a pill)", sprites::roundedRect(18, 64, 8)},
      {"rounded rect 96x40 r20 (a pill)", sprites::roundedRect(96, 40, 20)},
      {"rounded rect 230x90 r0", sprites::roundedRect(230, 90, 0)},
  };
  for (const auto& c : cases) {
    const Texture& t = *c.sprite;
    ASSERT_TRUE(t.hasWhiteCore()) << c.name;
    int checked = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        // Bilinear filtering at the core's edge reads texels up to one away.
        if (!inWhiteArea(t, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 1.0f)) continue;
        ++checked;
        const glm::vec4 p = t.pixel(x, y);
        ASSERT_EQ(p, glm::vec4(1.0f)) << c.name << " at " << x << "," << y;
      }
    EXPECT_GT(checked, t.width() * t.height() / 5) << c.name << ": the core should cover much of the sprite";
  }
  // Outlines, rings and sprites too small for a margin have no core.
  EXPECT_FALSE(sprites::roundedRect(64, 64, 8, 3.0f)->hasWhiteCore());
  EXPECT_FALSE(sprites::ring(64, 4)->hasWhiteCore());
  EXPECT_FALSE(sprites::circle(4)->hasWhiteCore());

  // A picture changed after the fact no longer claims its core.
  Texture edited(8, 8);
  edited.whiteCore = {0.25f, 0.25f, 0.75f, 0.75f};
  edited.setPixel(4, 4, {1, 0, 0, 1});
  EXPECT_FALSE(edited.hasWhiteCore());
}

TEST(SpriteClearCore, EveryTexelFilteringReadsInARingsHoleIsTransparent) {
  for (const auto& [diameter, thickness] : {std::pair{256, 10.0f}, {128, 22.0f}, {37, 3.0f}}) {
    const Texture& t = *sprites::ring(diameter, thickness);
    ASSERT_TRUE(t.hasClearCore()) << diameter << " " << thickness;
    const glm::vec4 c = t.clearCore * glm::vec4(t.width(), t.height(), t.width(), t.height());
    int checked = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        if (cx < c.x - 1.0f || cx > c.z + 1.0f || cy < c.y - 1.0f || cy > c.w + 1.0f) continue;
        ++checked;
        ASSERT_EQ(t.pixel(x, y).a, 0.0f) << diameter << " " << thickness << " at " << x << "," << y;
      }
    EXPECT_GT(checked, 0);
  }
  // A ring too thick for a hole has none.
  EXPECT_FALSE(sprites::ring(32, 15.0f)->hasClearCore());
}

class WhiteCoreImage : public testing_support::UiFixture {};

float triangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const glm::vec2 u = b.pos - a.pos, v = c.pos - a.pos;
  return 0.5f * std::fabs(u.x * v.y - u.y * v.x);
}

TEST_F(WhiteCoreImage, PlainPartLiesInTheCoreAndBothPartsTileTheImage) {
  for (bool bands : {false, true}) {
    const TexturePtr sprite = bands ? sprites::roundedRect(64, 128, 24) : sprites::circle(128);
    load(bands ? "rounded rect" : "circle", [&](Scene& s) {
      GameObject& canvas = addCanvas(s).gameObject();
      addImage(s, "sprite", canvas, {300, 200}, {200, 100}).getComponent<Image>()->sprite = sprite;
    });
    step();
    ASSERT_EQ(ui.drawList().size(), 1u);
    const UiDrawCommand& cmd = ui.drawList()[0];
    ASSERT_LT(cmd.plainFrom, cmd.vertices.size());
    float textured = 0.0f, plain = 0.0f;
    for (std::size_t i = 0; i + 2 < cmd.vertices.size(); i += 3) {
      const float a = triangleArea(cmd.vertices[i], cmd.vertices[i + 1], cmd.vertices[i + 2]);
      (i >= cmd.plainFrom ? plain : textured) += a;
      if (i < cmd.plainFrom) continue;
      for (std::size_t k = i; k < i + 3; ++k) {
        const glm::vec2 uv = cmd.vertices[k].uv * glm::vec2(sprite->width(), sprite->height());
        EXPECT_TRUE(inWhiteArea(*sprite, uv.x, uv.y, 1e-3f)) << "bands " << bands << ": uv " << uv.x << "," << uv.y;
      }
    }
    EXPECT_NEAR(textured + plain, 200.0f * 100.0f, 1.0f) << "bands " << bands;
    EXPECT_GT(plain, 0.4f * (textured + plain)) << "bands " << bands << ": much of the sprite should be plain";
  }
}

}  // namespace

namespace {

TEST_F(WhiteCoreImage, ARingsHoleIsLeftOutAndTheRestTilesAroundIt) {
  const TexturePtr sprite = sprites::ring(256, 10);
  load("ring", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    addImage(s, "sprite", canvas, {300, 200}, {200, 200}).getComponent<Image>()->sprite = sprite;
  });
  step();
  ASSERT_EQ(ui.drawList().size(), 1u);
  const UiDrawCommand& cmd = ui.drawList()[0];
  EXPECT_EQ(std::min(cmd.plainFrom, cmd.vertices.size()), cmd.vertices.size()) << "nothing of a ring is plain";
  const glm::vec4 hole = sprite->clearCore;
  float drawn = 0.0f;
  for (std::size_t i = 0; i + 2 < cmd.vertices.size(); i += 3) {
    drawn += triangleArea(cmd.vertices[i], cmd.vertices[i + 1], cmd.vertices[i + 2]);
    // No triangle reaches into the hole: its centre lies outside it.
    const glm::vec2 uv = (cmd.vertices[i].uv + cmd.vertices[i + 1].uv + cmd.vertices[i + 2].uv) / 3.0f;
    EXPECT_FALSE(uv.x > hole.x && uv.x < hole.z && uv.y > hole.y && uv.y < hole.w) << "uv " << uv.x << "," << uv.y;
  }
  const float holeArea = (hole.z - hole.x) * (hole.w - hole.y) * 200.0f * 200.0f;
  EXPECT_NEAR(drawn + holeArea, 200.0f * 200.0f, 1.0f);
  EXPECT_GT(holeArea, 0.3f * 200.0f * 200.0f) << "the hole should be much of the ring";
}

}  // namespace
