/*
 * Checks the size and anchoring of a TextMesh block, the geometry it puts in a RenderQueue, and
 * the refusal of bad font files. The fixture loads a scene with one text object and keeps a
 * pointer to its component. The tests then set its fields and ask it directly for bounds or queue
 * items, without stepping a frame.
 */
#include "engine/render/text_mesh.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/render/render_queue.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class TextMeshTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    ASSERT_FALSE(defaultFontPath().empty()) << "fonts-dejavu-core is not installed";
    load("text", [&](Scene& s) { text = &s.createObject("text").addComponent<TextMesh>(); });
  }
  TextMesh* text = nullptr;
};

TEST_F(TextMeshTest, AnchorPlacesTheBlockAndLinesSetItsHeight) {
  text->text = "Hi\nthere";
  text->characterSize = 2.0f;
  struct Case {
    TextAnchor anchor;
    glm::vec2 pinned;  // the block corner or middle expected at the origin
  } cases[] = {
      {TextAnchor::UpperLeft, {0, 1}},
      {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
      {TextAnchor::LowerRight, {1, 0}},
  };
  for (const Case& c : cases) {
    text->anchor = c.anchor;
    const Bounds b = text->localBounds();
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-3f);  // two lines of 2 units
    EXPECT_GT(b.size().x, 2.0f);
    // The pinned pair is a fraction of the block's size, counted from its lower left. UpperLeft
    // {0, 1} gives x = min.x and y = min.y + 4, so the block must hang from y = 0 down to -4.
    const glm::vec3 at = b.min + b.size() * glm::vec3(c.pinned, 0.0f);
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
  }
}

TEST_F(TextMeshTest, OneQuadPerVisibleGlyphInsideTheBlock) {
  text->text = "A b\n\xC3\xA9";  // the two bytes of a non-ASCII letter show as '?'
  RenderQueue q;
  text->collect(q, ViewInfo{});
  ASSERT_EQ(q.items().size(), 1u);
  EXPECT_EQ(q.indices().size(), 4u * 6u);  // A, b, ?, ? (the space has no quad)
  EXPECT_TRUE(q.items()[0].material->texture);
  // The slack keeps rounding from rejecting vertices that lie exactly on the border.
  Bounds inner = text->bounds();
  inner.expand(1e-3f);
  for (const Vertex& v : q.vertices()) EXPECT_TRUE(inner.contains(v.pos));
}

TEST_F(TextMeshTest, NothingToDrawWithoutTextOrFont) {
  RenderQueue q;
  text->collect(q, ViewInfo{});
  EXPECT_TRUE(q.items().empty());
  EXPECT_TRUE(text->bounds().empty);
  EXPECT_EQ(FontAtlas::get("/nonexistent/font.ttf", 32), nullptr);
  // Not a font, and a font cut short: refused without reading past the end.
  const std::string junk = testing::TempDir() + "junk.ttf", cut = testing::TempDir() + "cut.ttf";
  std::ofstream(junk) << "definitely not a font";
  {
    std::ifstream real(defaultFontPath(), std::ios::binary);
    std::vector<char> head(600);
    real.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // atlas opens the file.
    std::ofstream(cut, std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
  }
  EXPECT_EQ(FontAtlas::get(junk, 32), nullptr);
  EXPECT_EQ(FontAtlas::get(cut, 32), nullptr);
  std::remove(junk.c_str());
  std::remove(cut.c_str());
}

}  // namespace
