// The boost blur on a real GL picture: it smears toward the edges, leaves
// the centre alone, and costs no offscreen pass at 0.
#include "kit/motion_blur_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "support/gl_context.h"

namespace {

using namespace engine;

class MotionBlurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << gl.error();
    eng.addSubsystem<RenderSystem>(true);
    eng.catalogue().add("blur", [this](Scene& s) {
      Environment& env = s.createObject("environment").addComponent<SceneEnvironment>().environment;
      env.skyTop = env.skyHorizon = env.skyGround = {0, 0, 0};
      env.sunDisc = false;
      env.fogMode = FogMode::Off;
      auto& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<Camera>();
      blur = &cam.addComponent<kit::MotionBlurEffect>();
      // A white bar down the right side of the view, on black.
      auto& bar = s.createObject("bar");
      bar.transform().setPosition({6, 0, 10});
      bar.addComponent<MeshRenderer>(MeshBuilder().box({2, 20, 1}).build(), makeMaterial({1, 1, 1, 1}, Shading::Unlit));
    });
    eng.loadSceneNow("blur");
  }
  float brightness(int x, int y) const { return gl.pixel(x, y).r; }

  testing_support::GlContext gl{320, 180};
  Engine eng{{}, std::make_unique<HeadlessPlatform>(320, 180)};
  kit::MotionBlurEffect* blur = nullptr;
};

TEST_F(MotionBlurTest, StreaksFromTheCentreOutAndStaysOffAtZero) {
  eng.step(0.02f);
  int inner = -1, edge = -1;  // the bar's inner and outer edges on the centre row
  for (int x = 160; x < 320 && edge < 0; ++x) {
    if (inner < 0 && brightness(x, 90) > 0.5f) inner = x;
    if (inner >= 0 && brightness(x, 90) < 0.5f) edge = x;
  }
  ASSERT_GT(inner, 170);
  ASSERT_LT(edge, 300);
  EXPECT_LT(brightness(edge + 4, 90), 0.05f);
  EXPECT_FALSE(blur->changesPicture());

  blur->blurAmount = 1.0f;
  eng.step(0.02f);
  EXPECT_TRUE(blur->changesPicture());
  EXPECT_GT(brightness(edge + 4, 90), 0.1f);   // the bar streaks outward
  EXPECT_LT(brightness(inner - 4, 90), 0.05f);  // and not back toward the centre
  EXPECT_LT(brightness(160, 90), 0.05f);      // the centre stays sharp and dark

  blur->blurAmount = 7.0f;  // clamped, not stronger
  eng.step(0.02f);
  const float full = brightness(edge + 4, 90);
  blur->blurAmount = 1.0f;
  eng.step(0.02f);
  EXPECT_NEAR(brightness(edge + 4, 90), full, 0.01f);
}

}  // namespace
