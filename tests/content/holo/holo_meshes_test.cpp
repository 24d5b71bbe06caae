// The panel's cut-down quads: they cover every lit texel where the renderer
// samples it (image rows run down, v runs up) and leave the dark rest out.
#include "content/holo/holo_meshes.h"

#include <gtest/gtest.h>

#include "support/warn_capture.h"

namespace {

using engine::MeshPtr;
using engine::TexturePtr;

TexturePtr dark(int w = 64, int h = 64) {
  auto t = std::make_shared<engine::Texture>(w, h);
  t->fill({1, 1, 1, 0});
  return t;
}

// Whether a quad of the mesh covers this texture coordinate.
bool covers(const MeshPtr& mesh, glm::vec2 uv) {
  for (std::size_t q = 0; q + 3 < mesh->vertices.size(); q += 4) {
    const glm::vec2 lo = mesh->vertices[q].uv, hi = mesh->vertices[q + 2].uv;
    if (uv.x >= lo.x && uv.x <= hi.x && uv.y >= lo.y && uv.y <= hi.y) return true;
  }
  return false;
}

float coveredShare(const MeshPtr& mesh) {
  float area = 0.0f;
  for (std::size_t q = 0; q + 3 < mesh->vertices.size(); q += 4) {
    const glm::vec2 d = mesh->vertices[q + 2].uv - mesh->vertices[q].uv;
    area += d.x * d.y;
  }
  return area;
}

// The texture coordinate the renderer samples texel (x, y) of a w x h picture at.
glm::vec2 sampledAt(int x, int y, int w = 64, int h = 64) {
  return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w), 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h)};
}

TEST(HoloLitQuad, CoversTheLitTexelsOfEveryPictureWhereTheyAreDrawnAndLittleElse) {
  const TexturePtr first = dark(), second = dark();
  first->setPixel(5, 3, {1, 1, 1, 0.5f});     // near the image's top left
  second->setPixel(60, 50, {1, 1, 1, 0.02f});  // faint, near the bottom right
  const MeshPtr mesh = content::holoLitQuad({4.0f, 2.0f}, {first, second});
  EXPECT_TRUE(covers(mesh, sampledAt(5, 3)));
  EXPECT_TRUE(covers(mesh, sampledAt(60, 50)));
  EXPECT_FALSE(covers(mesh, sampledAt(60, 3))) << "the dark top right is left out";
  EXPECT_FALSE(covers(mesh, sampledAt(5, 50))) << "so is the bottom left: the rows are not turned over";
  EXPECT_LT(coveredShare(mesh), 0.1f);
  for (const auto& v : mesh->vertices) {  // placed on the quad as its texture coordinates say
    EXPECT_NEAR(v.pos.x, (v.uv.x - 0.5f) * 4.0f, 1e-4f);
    EXPECT_NEAR(v.pos.y, (v.uv.y - 0.5f) * 2.0f, 1e-4f);
  }

  const TexturePtr nearlyBlack = dark();
  nearlyBlack->fill({1, 1, 1, 1.0f / 255.0f});  // light no one sees
  EXPECT_TRUE(content::holoLitQuad({1.0f, 1.0f}, {nearlyBlack})->vertices.empty());
}

TEST(HoloLitQuad, PicturesOfMixedSizesOrNoneKeepTheWholeQuadWithAWarning) {
  for (const std::vector<TexturePtr>& pictures : {std::vector<TexturePtr>{dark(64, 64), dark(32, 64)}, std::vector<TexturePtr>{},
                                                  std::vector<TexturePtr>{nullptr}}) {
    testing_support::WarnCapture warns;
    const MeshPtr mesh = content::holoLitQuad({1.0f, 1.0f}, pictures);
    EXPECT_FLOAT_EQ(coveredShare(mesh), 1.0f);
    EXPECT_EQ(warns.lines().size(), 1u);
  }
}

}  // namespace
