// Shots as the player sees them, drawn offscreen at 640 x 360: tracer rounds
// crossing the view, a seeking missile's smoke trail, and the lock-on marker
// over its target. Set SKYSTRIKE_SHOT_DIR to a folder to get the picture as
// shots.png there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glad/gl.h>

#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "kit/projectile_launcher.h"
#include "kit/projectile_looks.h"
#include "support/gl_context.h"

namespace {

using engine::GameObject;

constexpr int kWidth = 640, kHeight = 360;

// Pixels in a box (origin bottom left) brighter than the black background.
int litPixels(const testing_support::GlContext& gl, int x0, int y0, int x1, int y1, float above = 0.15f) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::vec4 p = gl.pixel(x, y);
      if (p.r + p.g + p.b > above * 3.0f) ++n;
    }
  return n;
}

TEST(ProjectileLooksGl, TracersSmokeAndTheLockMarkerShow) {
  testing_support::GlContext gl(kWidth, kHeight);
  ASSERT_TRUE(gl.ok()) << "could not create the offscreen GL ES 3 context: " << gl.error();
  {
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(kWidth, kHeight));
    eng.addSubsystem<engine::Physics>();
    auto& rs = eng.addSubsystem<engine::RenderSystem>(true);
    eng.addSubsystem<engine::Gui>(true);
    kit::ProjectileLauncher *gun = nullptr, *seeker = nullptr;
    eng.catalogue().add("shots", [&](engine::Scene& s) {
      GameObject& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      auto& camera = cam.addComponent<engine::Camera>();
      camera.clear = engine::ClearMode::SolidColor;
      camera.backgroundColor = {0, 0, 0, 1};
      // The gun on the left, firing across the view to the right.
      GameObject& g = s.createObject("Gun");
      g.transform().setPosition({-40, -5, 80});
      g.transform().setLocalEulerAngles({0, 80, 0});
      gun = &g.addComponent<kit::ProjectileLauncher>();
      gun->unlimited = true;
      gun->fireInterval = 0.0f;
      gun->speed = 150.0f;
      const kit::TracerLook tracer = kit::makeTracerLook({1.0f, 0.8f, 0.3f, 1.0f}, 5.0f, 0.25f);
      gun->projectile = engine::Prefab([tracer](engine::Scene& sc) -> GameObject& {
        GameObject& o = sc.createObject("Round");
        kit::addTracer(o, tracer);
        return o;
      });
      // A seeker below the view sends a missile up at a jet in the upper right.
      GameObject& l = s.createObject("Seeker");
      l.transform().setPosition({0, -40, 60});
      l.transform().lookAt({30, 15, 120});
      seeker = &l.addComponent<kit::ProjectileLauncher>();
      seeker->kind = kit::ProjectileKind::Seeking;
      seeker->tag = "missile";
      seeker->speed = 30.0f;
      seeker->seekConeDegrees = 60.0f;
      seeker->projectile = engine::Prefab([](engine::Scene& sc) -> GameObject& { return sc.createObject("Missile"); });
      GameObject& jet = s.createObject("Jet");
      jet.setTag("EnemyJet");
      jet.transform().setPosition({30, 15, 120});
      jet.addComponent<engine::MeshRenderer>(engine::MeshBuilder().box({6, 1, 8}).build("jet"),
                                             engine::makeMaterial({0.5f, 0.5f, 0.55f, 1}));
    });
    eng.loadSceneNow("shots");
    eng.step(1.0f / 60.0f);
    ASSERT_TRUE(seeker->shoot());
    for (int i = 0; i < 40; ++i) {
      gun->shoot();
      eng.step(1.0f / 60.0f);
    }
    glFinish();
    EXPECT_EQ(glGetError(), 0u);
    EXPECT_GE(rs.stats().visibleRenderers, 10) << "tracer rounds in view";
    // The tracers cross the middle band, the smoke rises from the bottom
    // middle, the marker sits round the jet (upper right).
    EXPECT_GT(litPixels(gl, 0, 150, kWidth, 210), 200) << "tracers";
    EXPECT_GT(litPixels(gl, 250, 0, 390, 120, 0.05f), 300) << "smoke";
    const glm::vec3 jetOnScreen =
        engine::Camera::main(eng.scene())->worldToScreenPoint(eng.scene().find("Jet")->transform().position());
    const int mx = static_cast<int>(jetOnScreen.x), my = static_cast<int>(jetOnScreen.y);
    EXPECT_GT(litPixels(gl, mx - 20, my - 20, mx + 20, my + 20), 250) << "marker and jet";
    if (const char* dir = std::getenv("SKYSTRIKE_SHOT_DIR")) {
      EXPECT_TRUE(gl.writePng(std::string(dir) + "/shots.png"));
    }
  }
}

}  // namespace
