// Sprites, whole or nine-sliced, are drawn cell by cell as their coverage
// knows them: plain colour where they are opaque white, nothing where they are
// clear, sampled only in between. A cell must be truly what it claims wherever filtering reads (or
// the picture changes), and the drawn cells must tile the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/ui/sprites.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine;

// The cell (of the coverage's grid) that a point in texels (x right, y down) lies in.
Texture::Cell cellAt(const Texture& t, float x, float y) {
  const Texture::Coverage& c = t.coverage();
  const int col = std::clamp(static_cast<int>(x / static_cast<float>(t.width()) * static_cast<float>(c.cols)), 0, c.cols - 1);
  const int row = std::clamp(static_cast<int>(y / static_cast<float>(t.height()) * static_cast<float>(c.rows)), 0, c.rows - 1);
  return c.at(col, row);
}

TEST(SpriteCoverage, EveryTexelFilteringReadsInAPlainOrClearCellIsSo) {
  const struct {
    const char* name;
    TexturePtr sprite;
  } cases[] = {
      {"circle 128", sprites::circle(128)},
      {"circle 37", sprites::circle(37)},
      {"rounded rect 64x128 r24", sprites::roundedRect(64, 128, 24)},
      {"rounded rect 18x64 r8 (a pill)", sprites::roundedRect(18, 64, 8)},
      {"rounded rect 64x26 r10 (cells off the texels)", sprites::roundedRect(64, 26, 10)},
      {"rounded rect 230x90 r0", sprites::roundedRect(230, 90, 0)},
      {"ring 256 thickness 10", sprites::ring(256, 10)},
      {"outline 64 r8 width 3", sprites::roundedRect(64, 64, 8, 3.0f)},
  };
  for (const auto& c : cases) {
    const Texture& t = *c.sprite;
    ASSERT_FALSE(t.coverage().allMixed()) << c.name << ": every one of these has plain or clear cells";
    int white = 0, clear = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        // Bilinear filtering reads texels up to one away from where it samples.
        const glm::vec4 p = t.pixel(x, y);
        for (float dy : {-1.4f, 0.5f, 2.4f})
          for (float dx : {-1.4f, 0.5f, 2.4f}) {
            const Texture::Cell k = cellAt(t, static_cast<float>(x) + dx, static_cast<float>(y) + dy);
            if (k == Texture::Cell::White) {
              ASSERT_EQ(p, glm::vec4(1.0f)) << c.name << " at " << x << "," << y;
            } else if (k == Texture::Cell::Clear) {
              ASSERT_EQ(p.a, 0.0f) << c.name << " at " << x << "," << y;
            }
          }
        const Texture::Cell own = cellAt(t, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        white += own == Texture::Cell::White;
        clear += own == Texture::Cell::Clear;
      }
    EXPECT_GT(white + clear, t.width() * t.height() / 5) << c.name << ": much of the sprite should be plain or clear";
  }
  // A picture changed after the fact is looked at afresh.
  Texture edited(64, 64);
  ASSERT_EQ(edited.coverage().at(1, 1), Texture::Cell::White);
  edited.setPixel(12, 12, {1, 0, 0, 1});
  EXPECT_EQ(edited.coverage().at(1, 1), Texture::Cell::Mixed);
}

float triangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const glm::vec2 u = b.pos - a.pos, v = c.pos - a.pos;
  return 0.5f * std::fabs(u.x * v.y - u.y * v.x);
}

// The areas of a draw command's sampled triangles and of its plain ones.
struct Areas {
  float sampled = 0.0f, plain = 0.0f;
};
Areas areasOf(const UiDrawCommand& cmd) {
  Areas a;
  for (std::size_t i = 0; i + 2 < cmd.vertices.size(); i += 3)
    (i >= cmd.plainFrom ? a.plain : a.sampled) += triangleArea(cmd.vertices[i], cmd.vertices[i + 1], cmd.vertices[i + 2]);
  return a;
}

class SpriteCoverageImage : public testing_support::UiFixture {
 protected:
  // The one draw command of an image of this size set up by `setUp`, or null.
  const UiDrawCommand* drawImage(const char* name, glm::vec2 size, const std::function<void(Image&)>& setUp) {
    load(name, [&](Scene& s) {
      GameObject& canvas = addCanvas(s).gameObject();
      setUp(*addImage(s, "sprite", canvas, {300, 200}, size).getComponent<Image>());
    });
    step();
    return ui.drawList().size() == 1 ? &ui.drawList()[0] : nullptr;
  }
};

TEST_F(SpriteCoverageImage, CellsDrawnAsTheyAreKnownAndTileTheImage) {
  const struct {
    const char* name;
    TexturePtr sprite;
  } cases[] = {{"circle", sprites::circle(128)}, {"rounded rect", sprites::roundedRect(64, 128, 24)}, {"ring", sprites::ring(256, 10)}};
  for (const auto& c : cases) {
    const TexturePtr sprite = c.sprite;
    const UiDrawCommand* drawn = drawImage(c.name, {200, 100}, [&](Image& image) { image.sprite = sprite; });
    ASSERT_TRUE(drawn) << c.name;
    const UiDrawCommand& cmd = *drawn;
    const std::size_t plainFrom = std::min(cmd.plainFrom, cmd.vertices.size());
    const auto [sampled, plain] = areasOf(cmd);
    for (std::size_t i = 0; i + 2 < cmd.vertices.size(); i += 3) {
      // Every triangle lies in cells of one kind: plain ones in white cells, sampled ones in mixed.
      const glm::vec2 uv = (cmd.vertices[i].uv + cmd.vertices[i + 1].uv + cmd.vertices[i + 2].uv) / 3.0f *
                           glm::vec2(sprite->width(), sprite->height());
      EXPECT_EQ(cellAt(*sprite, uv.x, uv.y), i >= plainFrom ? Texture::Cell::White : Texture::Cell::Mixed)
          << c.name << ": uv " << uv.x << "," << uv.y;
    }
    // What is left out is the clear cells' share of the image.
    const Texture::Coverage& cover = sprite->coverage();
    const float clearShare = static_cast<float>(std::count(cover.cells.begin(), cover.cells.end(), Texture::Cell::Clear)) /
                             static_cast<float>(cover.cells.size());
    EXPECT_NEAR(sampled + plain, 200.0f * 100.0f * (1.0f - clearShare), 1.0f) << c.name;
    EXPECT_LT(sampled, 0.5f * 200.0f * 100.0f) << c.name << ": most of the sprite should not be sampled";
  }
}

// A nine-sliced panel stretches its middle patches: they are cut by the same
// cells, so a long bar is plain but for its rim. Plain triangles must read
// only white texels wherever filtering reaches from them, and the patches
// must still cover the whole rect.
TEST_F(SpriteCoverageImage, SlicedPatchesAreCutByTheirCells) {
  const TexturePtr sprite = sprites::roundedRect(64, 28, 10);
  const struct {
    const char* name;
    glm::vec2 size;
  } cases[] = {{"a long bar", {480, 28}}, {"its own size", {64, 28}}, {"shrunk below its border", {14, 12}}};
  for (const auto& c : cases) {
    const UiDrawCommand* drawn = drawImage(c.name, c.size, [&](Image& image) {
      image.sprite = sprite;
      image.type = ImageType::Sliced;
      image.sliceBorder = glm::vec4(10.0f);
    });
    ASSERT_TRUE(drawn) << c.name;
    const UiDrawCommand& cmd = *drawn;
    const auto [sampled, plain] = areasOf(cmd);
    for (std::size_t i = std::min(cmd.plainFrom, cmd.vertices.size()); i + 2 < cmd.vertices.size(); i += 3) {
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (std::size_t k = i; k < i + 3; ++k) {
        lo = glm::min(lo, cmd.vertices[k].uv * glm::vec2(sprite->width(), sprite->height()));
        hi = glm::max(hi, cmd.vertices[k].uv * glm::vec2(sprite->width(), sprite->height()));
      }
      for (int y = std::max(static_cast<int>(std::floor(lo.y)) - 1, 0); y < std::min(static_cast<int>(std::ceil(hi.y)) + 1, sprite->height()); ++y)
        for (int x = std::max(static_cast<int>(std::floor(lo.x)) - 1, 0); x < std::min(static_cast<int>(std::ceil(hi.x)) + 1, sprite->width()); ++x)
          ASSERT_EQ(sprite->pixel(x, y), glm::vec4(1.0f)) << c.name << ": a plain triangle reads texel " << x << "," << y;
    }
    EXPECT_NEAR(sampled + plain, c.size.x * c.size.y, 0.5f) << c.name;
    if (c.size.x > 400.0f) {
      EXPECT_LT(sampled, 0.25f * c.size.x * c.size.y) << c.name << ": the bar's middle is plain";
    }
  }
}

// A ring or a disc shown near the size it was painted at is a plain mesh
// whose edges fade over a pixel: it covers what the painted shape covers,
// weighted by its alpha, and reaches no further than half a pixel past either
// rim. A ring shown much smaller, where the texture is read from a blurrier
// level, stays sampled; so does a disc shown much larger.
TEST_F(SpriteCoverageImage, RingsAndDiscsNearTheirSizeAreMeshes) {
  const struct {
    const char* name;
    float thickness, shown;  // painted 256 across; a thickness of 128 or more is a disc
  } cases[] = {{"the stick's ring", 10.0f, 230.0f}, {"a hairline", 0.5f, 256.0f}, {"a thick band", 90.0f, 300.0f},
               {"the stick's pad", 128.0f, 220.0f}, {"a disc shown at a fifth", 128.0f, 51.0f},
               {"a dot", 128.0f, 5.0f}};
  for (const auto& c : cases) {
    const UiDrawCommand* drawn = drawImage(c.name, {c.shown, c.shown}, [&](Image& image) {
      image.sprite = c.thickness >= 128.0f ? sprites::circle(256) : sprites::ring(256, c.thickness);
    });
    ASSERT_TRUE(drawn) << c.name;
    ASSERT_EQ(drawn->plainFrom, 0u) << c.name << ": nothing of it is sampled";
    const float outer = 0.5f * c.shown, inner = outer * std::max(128.0f - c.thickness, 0.0f) / 128.0f;
    float covered = 0.0f;
    for (std::size_t i = 0; i + 2 < drawn->vertices.size(); i += 3) {
      const UiVertex* v = &drawn->vertices[i];
      covered += triangleArea(v[0], v[1], v[2]) * (v[0].color.a + v[1].color.a + v[2].color.a) / 3.0f;
      for (int k = 0; k < 3; ++k) {
        const float d = glm::length(v[k].pos - glm::vec2(300.0f, 200.0f));
        EXPECT_LE(d, outer + 0.51f) << c.name;
        EXPECT_GE(d, inner - 0.51f) << c.name;
      }
    }
    const float area = 3.1415927f * (outer * outer - inner * inner);
    EXPECT_NEAR(covered, area, 0.02f * area) << c.name;
    if (inner == 0.0f) {
      // Its inside is cut into few long triangles: their edges, all but the
      // rim's, add up to a few times its perimeter, not dozens of spokes.
      float inside = 0.0f;
      for (std::size_t i = 0; i + 2 < drawn->vertices.size(); i += 3) {
        const UiVertex* v = &drawn->vertices[i];
        if (v[0].color.a + v[1].color.a + v[2].color.a == 3.0f)
          for (int k = 0; k < 3; ++k) inside += glm::length(v[k].pos - v[(k + 1) % 3].pos);
      }
      EXPECT_LT(inside, 2.0f * 6.2831853f * outer * 5.0f) << c.name;
    }
  }
  const struct {
    const char* name;
    TexturePtr sprite;
    float shown;
  } sampled[] = {{"a ring shown at half its size", sprites::ring(256, 10.0f), 128.0f},
                 {"a disc shown at twice its size", sprites::circle(64), 128.0f},
                 {"a disc shown squashed", sprites::circle(64), 0.0f}};
  for (const auto& c : sampled) {
    const UiDrawCommand* drawn = drawImage(c.name, {c.shown ? c.shown : 64.0f, c.shown ? c.shown : 32.0f},
                                           [&](Image& image) { image.sprite = c.sprite; });
    ASSERT_TRUE(drawn) << c.name;
    EXPECT_GT(areasOf(*drawn).sampled, 0.0f) << c.name;
  }
}

}  // namespace
