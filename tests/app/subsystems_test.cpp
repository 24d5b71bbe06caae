/*
 * Checks which anti-aliasing setting wins when the app sets up its subsystems, by drawing a scene
 * and looking at the pixels. Every run gets its own GL context, temporary data folder and engine,
 * and may store a sample count in the prefs file first. The tests then compare the number of
 * blended edge pixels, and for bad stored values the warnings too.
 */
#include "app/subsystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/data_dir.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/shell/pref_keys.h"
#include "support/gl_context.h"
#include "support/temp_dir.h"
#include "support/warn_capture.h"

namespace {

// Draws a white square turned 45 degrees on black and counts the pixels part
// way between: only anti-aliasing makes them.
int softEdgePixels(const app::Options& options, std::optional<int> storedMsaa, std::vector<std::string>* warnings) {
  // Declared before the engine so that it outlives it: whatever the engine frees on the GL side
  // still has its context.
  testing_support::GlContext gl(160, 90);
  EXPECT_TRUE(gl.ok()) << gl.error();
  testing_support::TempDir dir;
  app::Options o = options;
  o.dataDir = dir.path().string();
  o.headless = true;  // no sound device; the GL context is the test's
  // Has to be written before addSubsystems runs, or the stored setting would come too late to
  // affect the drawing.
  if (storedMsaa) engine::PrefsStore::open(app::prefsPath(o.dataDir))->setInt(game::keys::kMsaa, *storedMsaa);
  testing_support::WarnCapture warned;
  int soft = 0;
  {
    // The inner block ends the engine's life before the warnings are collected, so those logged
    // during shutdown count too.
    engine::Engine eng({}, std::make_unique<engine::HeadlessPlatform>(160, 90));
    app::addSubsystems(eng, true, o);
    eng.catalogue().add("edge", [](engine::Scene& s) {
      auto& cam = s.createObject("Main Camera").addComponent<engine::Camera>();
      cam.clear = engine::ClearMode::SolidColor;
      cam.backgroundColor = {0, 0, 0, 1};
      auto& square = s.createObject("square");
      square.transform().setPosition({0, 0, 5});
      // The turn is essential: edges in line with the pixel grid could show no blended pixels even
      // with anti-aliasing on.
      square.transform().setEulerAngles({0, 0, 45});
      square.addComponent<engine::MeshRenderer>(engine::MeshBuilder().box({2, 2, 0.1f}).build(),
                                                engine::makeMaterial({1, 1, 1, 1}, engine::Shading::Unlit));
    });
    eng.loadSceneNow("edge");
    eng.step(0.02f);
    const auto pixels = gl.readPixels();
    // Moves four bytes at a time and reads the first channel, which is enough for white on black.
    // A value of 128 counts, while 0 and 255 do not.
    for (std::size_t i = 0; i < pixels.size(); i += 4) soft += pixels[i] > 30 && pixels[i] < 225 ? 1 : 0;
  }
  if (warnings) *warnings = warned.lines();
  return soft;
}

// The tests draw with Mesa's software rasteriser, where the default is off.
TEST(Subsystems, AntiAliasingFromTheOptionElseTheStoredSettingElseOffInSoftware) {
  app::Options fromCommandLine;
  fromCommandLine.msaa = 4;
  app::Options off;
  off.msaa = 0;
  struct Case {
    const char* name;
    app::Options options;
    std::optional<int> stored;
    bool smooth;
  };
  // Runs through the precedence: the option beats the stored value, which beats the default. An
  // option of 0 still wins over a stored 4, so it must not be mistaken for "not given".
  const Case cases[] = {
      {"default under software rendering", {}, std::nullopt, false},
      {"stored 4", {}, 4, true},
      {"--msaa 4", fromCommandLine, std::nullopt, true},
      {"--msaa 0 over a stored 4", off, 4, false},
      {"stored 0", {}, 0, false},
  };
  for (const Case& c : cases) {
    // The limits lie far apart, above 40 against below 5, so a few stray pixels cannot blur the
    // verdict.
    const int soft = softEdgePixels(c.options, c.stored, nullptr);
    if (c.smooth)
      EXPECT_GT(soft, 40) << c.name;
    else
      EXPECT_LT(soft, 5) << c.name;
  }
}

TEST(Subsystems, AStoredSampleCountOutOfRangeFallsBackToTheDefaultWithAWarning) {
  // One value below the range and one above it.
  for (int stored : {-2, 64}) {
    std::vector<std::string> warnings;
    EXPECT_LT(softEdgePixels({}, stored, &warnings), 5) << stored;
    // Stops the test here if the count is wrong, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u) << stored;
    EXPECT_NE(warnings[0].find("'msaa' is not a whole number of samples from 0 to 16"), std::string::npos) << warnings[0];
  }
}

}  // namespace
