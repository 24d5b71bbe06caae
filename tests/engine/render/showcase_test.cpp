// Draws the showcase scene at 1280 x 720. Set SKYSTRIKE_SHOT_DIR to a folder
// to get the picture as showcase.png there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glad/gl.h>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "support/gl_context.h"
#include "support/render_showcase.h"

namespace {

TEST(ShowcaseTest, DrawsSkyTerrainAndAircraftWithoutGlErrors) {
  testing_support::GlContext gl(1280, 720);
  ASSERT_TRUE(gl.ok()) << "could not create the offscreen GL ES 3 context: " << gl.error();
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(1280, 720));
    auto& rs = eng.addSubsystem<engine::RenderSystem>(true);
    eng.catalogue().add("showcase", [](engine::Scene& s) { testing_support::buildShowcase(s); });
    eng.loadSceneNow("showcase");
    for (int i = 0; i < 10; ++i) eng.step(1.0f / 60.0f);  // let the exhaust build up
    EXPECT_EQ(glGetError(), 0u);
    EXPECT_GE(rs.stats().visibleRenderers, 40);
    const glm::vec4 sky = gl.pixel(640, 715), ground = gl.pixel(40, 5);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "blue sky at the top";
    EXPECT_LT(ground.b, ground.g) << "land, not sky, at the bottom";
    if (const char* dir = std::getenv("SKYSTRIKE_SHOT_DIR")) {
      EXPECT_TRUE(gl.writePng(std::string(dir) + "/showcase.png"));
    }
  }
}

}  // namespace
