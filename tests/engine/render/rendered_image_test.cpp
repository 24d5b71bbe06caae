// Draws small scenes into an offscreen GL ES 3 context and checks real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "support/gl_context.h"

namespace {

using namespace engine;

constexpr glm::vec3 kSky{0.2f, 0.4f, 0.8f};

void expectColor(const glm::vec4& got, const glm::vec3& want, const char* what, float tol = 0.02f) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
}

class RenderedImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl.ok()) << "could not create the offscreen GL ES 3 context: " << gl.error();
    eng.addSubsystem<RenderSystem>(true);
  }

  // A scene with a plain sky (no gradient, no sun, no fog) and one camera at
  // the origin looking along +z; `build` adds the rest.
  void load(const std::function<void(Scene&)>& build) {
    const std::string name = std::string("t").append(std::to_string(++scenes_));
    eng.catalogue().add(name, [build](Scene& s) {
      auto& envObj = s.createObject("environment");
      Environment& env = envObj.addComponent<SceneEnvironment>().environment;
      env.skyTop = env.skyHorizon = env.skyGround = kSky;
      env.sunDisc = false;
      env.fogMode = FogMode::Off;
      auto& cam = s.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addComponent<Camera>();
      build(s);
    });
    eng.loadSceneNow(name);
  }
  GameObject& box(Scene& s, const glm::vec3& at, const MaterialPtr& mat, float size = 2.0f) {
    auto& o = s.createObject("box");
    o.transform().setPosition(at);
    o.addComponent<MeshRenderer>(MeshBuilder().box(glm::vec3(size)).build(), mat);
    return o;
  }
  glm::vec4 at(const glm::vec3& world) {
    const glm::vec3 p = Camera::main(eng.scene())->worldToScreenPoint(world);
    return gl.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  // The frame shows only the plain sky and the ground's colour: no pixel of
  // the haze the frame was cleared to (a gap between the two).
  void expectSkyAndGroundOnly(const glm::vec3& haze, const glm::vec3& ground, const char* what) {
    const std::vector<std::uint8_t> frame = gl.readPixels();
    int gaps = 0, skyPixels = 0, groundPixels = 0;
    for (std::size_t i = 0; i < frame.size(); i += 4) {
      const glm::vec3 p = glm::vec3(frame[i], frame[i + 1], frame[i + 2]) / 255.0f;
      gaps += glm::length(p - haze) < 0.1f;
      skyPixels += glm::length(p - kSky) < 0.02f;
      groundPixels += glm::length(p - ground) < 0.02f;
    }
    EXPECT_EQ(gaps, 0) << what;
    EXPECT_EQ(skyPixels + groundPixels, 320 * 180) << what;
  }

  int scenes_ = 0;
  // The context outlives the engine, whose meshes free their buffers in it.
  testing_support::GlContext gl{320, 180};
  Engine eng{{}, std::make_unique<HeadlessPlatform>(320, 180)};
};

TEST_F(RenderedImageTest, SkyAroundAnUnlitBoxWhereTheCameraSeesIt) {
  load([&](Scene& s) { box(s, {3, 1, 10}, makeMaterial({1, 0, 0, 1}, Shading::Unlit)); });
  eng.step(0.02f);
  expectColor(at({3, 1, 10}), {1, 0, 0}, "box");
  expectColor(at({-3, -1, 10}), kSky, "mirror image of the box");
  expectColor(gl.pixel(2, 2), kSky, "corner");
  expectColor(gl.pixel(317, 177), kSky, "opposite corner");
}

TEST_F(RenderedImageTest, ShadingModesFogAndBlending) {
  struct Case {
    const char* what;
    Shading shading;
    glm::vec4 color;
    FogMode fog;
    glm::vec3 expected;
  } cases[] = {
      {"unlit", Shading::Unlit, {1, 0.5f, 0, 1}, FogMode::Off, {1, 0.5f, 0}},
      {"fully fogged", Shading::Unlit, {1, 0, 0, 1}, FogMode::Linear, {0, 1, 0}},
      {"transparent", Shading::Transparent, {1, 0, 0, 0.5f}, FogMode::Off, {0.6f, 0.2f, 0.4f}},
      {"additive", Shading::Additive, {1, 0, 0, 0.5f}, FogMode::Off, {0.7f, 0.4f, 0.8f}},
  };
  for (const Case& c : cases) {
    load([&](Scene& s) {
      Environment& env = s.findComponent<SceneEnvironment>()->environment;
      env.fogMode = c.fog;
      env.fogStart = 0;
      env.fogEnd = 5;
      env.fogColor = {0, 1, 0};
      box(s, {0, 0, 10}, makeMaterial(c.color, c.shading));
    });
    eng.step(0.02f);
    expectColor(gl.pixel(160, 90), c.expected, c.what);
  }
}

TEST_F(RenderedImageTest, ItemsOfOneShaderKeepTheirOwnMaterialsFrameAfterFrame) {
  // Neighbours drawn by the same program differ in colour, vertex colours,
  // fog and blending; one material changes between frames and one box turns
  // from additive to plain: each draws with its own state every frame.
  MaterialPtr red = makeMaterial({1, 0, 0, 1}, Shading::Unlit);
  MaterialPtr alsoRed = makeMaterial({1, 0, 0, 1}, Shading::Unlit);
  MaterialPtr fogged = makeMaterial({0, 0, 1, 1}, Shading::Unlit);
  MaterialPtr glow = makeMaterial({1, 0, 0, 0.5f}, Shading::Additive);
  load([&](Scene& s) {
    Environment& env = s.findComponent<SceneEnvironment>()->environment;
    env.fogMode = FogMode::Linear;
    env.fogStart = 0;
    env.fogEnd = 5;
    env.fogColor = {0, 1, 0};
    red->fog = alsoRed->fog = glow->fog = false;
    box(s, {-4, 0, 10}, red);
    box(s, {0, 0, 10}, alsoRed);
    box(s, {4, 0, 10}, fogged);
    box(s, {0, 3, 10}, glow);
  });
  eng.step(0.02f);
  expectColor(at({-4, 0, 10}), {1, 0, 0}, "red");
  expectColor(at({0, 0, 10}), {1, 0, 0}, "the same colour again");
  expectColor(at({4, 0, 10}), {0, 1, 0}, "fogged after two without fog");
  expectColor(at({0, 3, 10}), kSky + glm::vec3(0.5f, 0, 0), "additive over the sky");

  alsoRed->color = {1, 1, 0, 1};
  glow->shading = Shading::Unlit;
  glow->color = {1, 0, 1, 1};
  eng.step(0.02f);
  expectColor(at({-4, 0, 10}), {1, 0, 0}, "red, second frame");
  expectColor(at({0, 0, 10}), {1, 1, 0}, "changed to yellow");
  expectColor(at({4, 0, 10}), {0, 1, 0}, "fogged, second frame");
  expectColor(at({0, 3, 10}), {1, 0, 1}, "no longer additive");
}

TEST_F(RenderedImageTest, AFrameDrawsWhatItPreparedThoughItsMeshAndMaterialAreReplacedBeforeTheDraw) {
  MeshRenderer* renderer = nullptr;
  load([&](Scene& s) {
    renderer = box(s, {0, 0, 10}, makeMaterial({1, 0, 0, 1}, Shading::Unlit)).getComponent<MeshRenderer>();
  });
  eng.prepareFrame(0.02f);
  // What a handler may do after the culling: the last references to both go.
  renderer->mesh = MeshBuilder().box(glm::vec3(0.5f)).build();
  renderer->material = makeMaterial({0, 0, 1, 1}, Shading::Unlit);
  eng.drawFrame();
  expectColor(gl.pixel(160, 90), {1, 0, 0}, "the prepared box");
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), {0, 0, 1}, "the new one from the next frame");
}

TEST_F(RenderedImageTest, TexturesShowUprightAndVertexColoursTint) {
  // Four texels, upper row first: red, green / blue, white.
  auto tex = std::make_shared<Texture>(2, 2, "quadrants");
  tex->smooth = false;
  tex->setPixel(0, 0, {1, 0, 0, 1});
  tex->setPixel(1, 0, {0, 1, 0, 1});
  tex->setPixel(0, 1, {0, 0, 1, 1});
  tex->setPixel(1, 1, {1, 1, 1, 1});
  load([&](Scene& s) {
    box(s, {0, 0, 10}, makeMaterial({1, 1, 1, 1}, Shading::Unlit))
        .getComponent<MeshRenderer>()->material->texture = tex;
    // Green vertices under a magenta material: only the shared channel is left.
    for (const bool vertexColors : {true, false}) {
      auto& o = s.createObject("tinted");
      o.transform().setPosition({vertexColors ? -3.0f : 3.0f, 0, 10});
      o.addComponent<MeshRenderer>(MeshBuilder().color({0, 1, 0, 1}).box(glm::vec3(2)).build(),
                                   makeMaterial({1, 0.5f, 1, 1}, Shading::Unlit, vertexColors));
    }
  });
  eng.step(0.02f);
  // The face the camera sees is at z 9, +x to the right and +y up on screen.
  expectColor(at({-0.5f, 0.5f, 9}), {1, 0, 0}, "upper left");
  expectColor(at({0.5f, 0.5f, 9}), {0, 1, 0}, "upper right");
  expectColor(at({-0.5f, -0.5f, 9}), {0, 0, 1}, "lower left");
  expectColor(at({0.5f, -0.5f, 9}), {1, 1, 1}, "lower right");
  expectColor(at({-3, 0, 9}), {0, 0.5f, 0}, "vertex colours times the material");
  expectColor(at({3, 0, 9}), {1, 0.5f, 1}, "vertex colours off");
}

// Far away a smooth texture is read from its smaller levels, which average
// its texels: a fine black and white checkerboard turns an even grey, both
// square and not (the levels of a 64 x 16 one end in a row, then a texel).
TEST_F(RenderedImageTest, MinifiedSmoothTexturesAverageTheirTexels) {
  const std::pair<int, int> sizes[] = {{64, 64}, {64, 16}};
  for (const auto& [w, h] : sizes) {
    auto tex = std::make_shared<Texture>(w, h, "checkers");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) tex->setPixel(x, y, glm::vec4(glm::vec3(static_cast<float>((x + y) % 2)), 1.0f));
    load([&](Scene& s) {
      box(s, {0, 0, 60}, makeMaterial({1, 1, 1, 1}, Shading::Unlit)).getComponent<MeshRenderer>()->material->texture =
          tex;
    });
    eng.step(0.02f);
    // sRGB-free averaging: half of full white.
    expectColor(at({0, 0, 59}), glm::vec3(0.5f), "grey", 0.06f);
  }
}

TEST_F(RenderedImageTest, LitFacesFollowTheSun) {
  load([&](Scene& s) {
    Environment& env = s.findComponent<SceneEnvironment>()->environment;
    env.sunDirection = {0, 0, -1};  // straight at the camera-facing side
    env.sunColor = {0.6f, 0.6f, 0.6f};
    env.ambient = {0.2f, 0.2f, 0.2f};
    box(s, {0, 0, 10}, makeMaterial({1, 1, 1, 1}, Shading::Lit));
  });
  eng.step(0.02f);
  // The face towards the camera points down -z: ambient (scaled by the
  // half-lit hemisphere term 0.8) plus the full sun.
  expectColor(gl.pixel(160, 90), glm::vec3(0.2f * 0.8f + 0.6f), "sunlit face");
  Environment& env = eng.scene().findComponent<SceneEnvironment>()->environment;
  env.sunDirection = {0, 0, 1};
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), glm::vec3(0.2f * 0.8f), "face in shadow");
}

// A heightfield's triangles share their grid points and carry their faces on
// their last vertices; through the faceted shader they draw the same pixels,
// lit and fogged, as the same triangles with three vertices of their own.
TEST_F(RenderedImageTest, SharedGridPointsDrawTheSameFacesAsVerticesOfTheirOwn) {
  std::vector<float> heights;
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 12; ++c) heights.push_back(std::sin(static_cast<float>(r * 5 + c * 3)) * 1.5f);
  const auto colorOf = [](float h, float slope) { return glm::vec4(0.3f + h * 0.1f, 0.5f, slope, 1.0f); };
  const MeshPtr shared = MeshBuilder().heightfield(heights, 12, 12, {30, 1, 40}, colorOf).build();
  ASSERT_TRUE(shared->facesOnLastVertex);
  auto own = std::make_shared<Mesh>("own vertices");
  for (std::size_t t = 0; t + 2 < shared->indices.size(); t += 3) {
    const Vertex& face = shared->vertices[shared->indices[t + 2]];
    for (std::size_t k = 0; k < 3; ++k) {
      Vertex v = face;
      v.pos = shared->vertices[shared->indices[t + k]].pos;
      own->indices.push_back(static_cast<std::uint32_t>(own->vertices.size()));
      own->vertices.push_back(v);
    }
  }
  own->markDirty();
  std::vector<std::uint8_t> pictures[2];
  for (int i = 0; i < 2; ++i) {
    load([&](Scene& s) {
      Environment& env = s.findComponent<SceneEnvironment>()->environment;
      env.fogMode = FogMode::Exponential;
      env.fogDensity = 0.04f;
      env.fogColor = {0.9f, 0.9f, 0.9f};
      env.sunDirection = {0.3f, 1, -0.5f};
      auto& ground = s.createObject("ground");
      ground.transform().setPosition({0, -4, 24});
      ground.addComponent<MeshRenderer>(i == 0 ? shared : own, makeMaterial({1, 1, 1, 1}, Shading::Lit, true));
    });
    eng.step(0.02f);
    pictures[i] = gl.readPixels();
  }
  int differ = 0, ground = 0;
  for (std::size_t p = 0; p < pictures[0].size(); ++p) differ += std::abs(pictures[0][p] - pictures[1][p]) > 1 ? 1 : 0;
  for (std::size_t p = 0; p + 3 < pictures[0].size(); p += 4) ground += pictures[0][p + 2] != 204 ? 1 : 0;
  EXPECT_EQ(differ, 0);
  EXPECT_GT(ground, static_cast<int>(pictures[0].size() / 4 / 3)) << "the ground fills the lower part of the view";
}

// Meshes go to the driver in a smaller layout than they are built in: colours
// past 1 (a glow under a darker material) and normals of any length still
// draw as built.
TEST_F(RenderedImageTest, StoredMeshesKeepBrightColoursAndUnscaledNormals) {
  load([&](Scene& s) {
    Environment& env = s.findComponent<SceneEnvironment>()->environment;
    env.sunDirection = {0, 0, -1};
    env.sunColor = {0.6f, 0.6f, 0.6f};
    env.ambient = {0.2f, 0.2f, 0.2f};
    auto& bright = s.createObject("bright");
    bright.transform().setPosition({-3, 0, 10});
    bright.addComponent<MeshRenderer>(MeshBuilder().color({2, 1, 0.5f, 1}).box(glm::vec3(2)).build(),
                                      makeMaterial({0.5f, 0.5f, 0.5f, 1}, Shading::Unlit, true));
    MeshPtr longNormals = MeshBuilder().box(glm::vec3(2)).build();
    for (Vertex& v : longNormals->vertices) v.normal *= 3.0f;
    longNormals->markDirty();
    auto& lit = s.createObject("lit");
    lit.transform().setPosition({3, 0, 10});
    lit.addComponent<MeshRenderer>(longNormals, makeMaterial({1, 1, 1, 1}, Shading::Lit));
  });
  eng.step(0.02f);
  expectColor(at({-3, 0, 9}), {1, 0.5f, 0.25f}, "vertex colour past 1 times the material");
  expectColor(at({3, 0, 9}), glm::vec3(0.2f * 0.8f + 0.6f), "sunlit face with normals three long");
}

// The sky's look, worked out exactly for one view direction: the gradient
// from the ground below to the horizon and the zenith, the sun's halo, glow
// and disc. The drawn sky approximates it (colours per vertex of a dome).
glm::vec3 exactSky(const Environment& env, const glm::vec3& dir) {
  const float y = dir.y;
  glm::vec3 c = y >= 0.0f ? glm::mix(env.skyHorizon, env.skyTop, std::sqrt(y))
                          : glm::mix(env.skyHorizon, env.skyGround, std::pow(std::min(-y * 3.0f, 1.0f), 0.7f));
  const float s = std::max(glm::dot(dir, glm::normalize(env.sunDirection)), 0.0f);
  c += env.sunColor * ((s >= 0.9996f ? 1.5f : 0.0f) + std::pow(s, 64.0f) * 0.35f + std::pow(s, 6.0f) * 0.08f);
  return glm::clamp(c, 0.0f, 1.0f);
}

TEST_F(RenderedImageTest, TheSkyPaintsOverEveryPixelOfTheFrameBefore) {
  // The sky's colour is not cleared first: the dome alone must leave nothing
  // of the last frame, in any direction the camera looks.
  const glm::vec3 stale{1, 0, 1};
  load([](Scene&) {});
  Camera& cam = *Camera::main(eng.scene());
  for (const glm::vec3 angles : {glm::vec3(0, 0, 0), glm::vec3(-89, 0, 0), glm::vec3(89, 30, 0), glm::vec3(10, 200, 45)}) {
    cam.clear = ClearMode::SolidColor;
    cam.backgroundColor = glm::vec4(stale, 1.0f);
    eng.step(0.02f);
    cam.clear = ClearMode::Sky;
    cam.transform().setEulerAngles(angles);
    eng.step(0.02f);
    int stalePixels = 0;
    for (int y = 0; y < 180; y += 3)
      for (int x = 0; x < 320; x += 3)
        if (glm::length(glm::vec3(gl.pixel(x, y)) - stale) < 0.1f) ++stalePixels;
    EXPECT_EQ(stalePixels, 0) << "looking at " << angles.x << ", " << angles.y << ", " << angles.z;
  }
}

TEST_F(RenderedImageTest, ADomeCutAtTheGroundsHorizonLeavesNoGap) {
  // Flat ground with a ridge 300 m high across the view, 800-1000 m ahead;
  // the dome stops at the ground's horizon, and a pixel of the haze the frame
  // is cleared to would be a gap between the two.
  const glm::vec3 haze{1, 0, 1}, ground{0, 0.6f, 0};
  load([&](Scene& s) {
    s.findComponent<SceneEnvironment>()->environment.fogColor = haze;
    auto& land = s.createObject("land");
    land.addComponent<MeshRenderer>(
        MeshBuilder().box({60000, 1, 60000}, trs({0, -0.5f, 0})).box({6000, 300, 200}, trs({0, 150, 900})).build(),
        makeMaterial(glm::vec4(ground, 1), Shading::Unlit));
    std::vector<float> heights(120 * 120, 0.0f);
    for (int r = 68; r < 70; ++r)
      for (int c = 30; c < 90; ++c) heights[static_cast<std::size_t>(r * 120 + c)] = 300.0f;
    land.addComponent<GroundOccluder>().setCells(120, 120, 100.0f, {-6000, -6000}, heights, heights);
    s.find("Main Camera")->getComponent<Camera>()->farClip = 20000.0f;
  });
  Camera& cam = *Camera::main(eng.scene());
  const struct {
    const char* what;
    glm::vec3 at, angles;
  } cases[] = {{"facing the ridge", {0, 50, 0}, {0, 0, 0}},      {"banked", {0, 50, 0}, {-10, 0, 40}},
               {"along its end", {2800, 80, 0}, {0, 20, 0}}, {"over it", {0, 900, 0}, {20, 0, 0}},
               {"looking up at it", {0, 20, 700}, {-40, 0, 0}}};
  for (const auto& c : cases) {
    cam.transform().setPosition(c.at);
    cam.transform().setEulerAngles(c.angles);
    eng.step(0.02f);
    expectSkyAndGroundOnly(haze, ground, c.what);
  }
  // And the ridge does close the view above the horizon ahead.
  const std::vector<float> horizon = HorizonCuller({0, 50, 0}, {eng.scene().findComponent<GroundOccluder>()}).groundWithin(18000);
  EXPECT_GT(horizon[static_cast<std::size_t>(HorizonCuller::binOf(0, 1))], 0.2f);
}

TEST_F(RenderedImageTest, ADomeCutAtAClosedFloorLeavesNoGapInAnyAttitude) {
  // The sky stops where the floor leaves the view, and the frame's colour is
  // cleared to the haze: a pixel of haze would be a gap between the two.
  const glm::vec3 haze{1, 0, 1}, ground{0, 0.6f, 0};
  load([&](Scene& s) {
    Environment& env = s.findComponent<SceneEnvironment>()->environment;
    env.fogColor = haze;
    env.closedFloor = {.height = 0.0f, .halfSize = 30000.0f};
    auto& floor = s.createObject("floor");
    floor.addComponent<MeshRenderer>(MeshBuilder().box({60000, 1, 60000}, trs({0, -0.5f, 0})).build(),
                                     makeMaterial(glm::vec4(ground, 1), Shading::Unlit));
    s.find("Main Camera")->getComponent<Camera>()->farClip = 20000.0f;
  });
  Camera& cam = *Camera::main(eng.scene());
  const struct {
    const char* what;
    float altitude;
    glm::vec3 angles;
  } cases[] = {{"on the runway", 2, {0, 0, 0}},   {"level", 400, {0, 30, 0}},     {"banked", 400, {0, 0, 70}},
               {"inverted", 400, {0, 90, 180}}, {"climbing", 400, {-60, 0, 0}}, {"diving", 400, {70, 0, 20}},
               {"a loop's top", 1500, {170, 0, 0}}, {"high up", 12000, {20, 0, -30}}};
  for (const auto& c : cases) {
    cam.transform().setPosition({100, c.altitude, -200});
    cam.transform().setEulerAngles(c.angles);
    const Environment& env = SceneEnvironment::of(eng.scene());
    ASSERT_GT(skyLowestElevation(env, cam.transform().position(), cam.nearClip, cam.farClip), -glm::half_pi<float>())
        << c.what << ": the dome is cut";
    eng.step(0.02f);
    expectSkyAndGroundOnly(haze, ground, c.what);
  }
}

TEST_F(RenderedImageTest, SkyGradientAndSunShowOnlyWhereNothingIsInFront) {
  load([&](Scene& s) {
    Environment& env = s.findComponent<SceneEnvironment>()->environment;
    env.skyTop = {0.1f, 0.2f, 0.7f};
    env.skyHorizon = {0.8f, 0.8f, 0.9f};
    env.skyGround = {0.4f, 0.5f, 0.3f};
    env.sunDisc = true;
    env.sunDirection = {0.25f, 0.12f, 1.0f};  // a little right of and above the view's centre
    env.sunColor = {0.9f, 0.7f, 0.3f};
    box(s, {-0.5f, -0.6f, 10}, makeMaterial({1, 0, 0, 1}, Shading::Unlit));  // in front of the glow's lower left
  });
  eng.step(0.02f);
  const Environment& env = eng.scene().findComponent<SceneEnvironment>()->environment;
  const Camera& cam = *Camera::main(eng.scene());
  const glm::vec3 sun = glm::normalize(env.sunDirection);
  int compared = 0;
  for (int y = 2; y < 180; y += 8)
    for (int x = 2; x < 320; x += 8) {
      const glm::vec3 dir = glm::normalize(cam.screenToWorldPoint({x + 0.5f, y + 0.5f, 1.0f}));
      const float s = glm::dot(dir, sun);
      if (s > 0.9993f && s < 0.9999f) continue;  // the disc's rim falls between pixels
      const glm::vec3 onBox = dir * (10.0f - 1.0f) / dir.z;  // where the ray meets the box's front face
      if (std::abs(onBox.x + 0.5f) < 1.0f && std::abs(onBox.y + 0.6f) < 1.0f) {
        expectColor(gl.pixel(x, y), {1, 0, 0}, "the box hides the sky and the sun's glow", 0.05f);
      } else {
        const glm::vec4 got = gl.pixel(x, y);
        const glm::vec3 want = exactSky(env, dir);
        EXPECT_LT(glm::length(glm::vec3(got) - want), 0.04f)
            << "pixel " << x << ", " << y << ": got " << got.r << " " << got.g << " " << got.b << ", want " << want.r
            << " " << want.g << " " << want.b;
      }
      ++compared;
    }
  EXPECT_GT(compared, 800);
  const glm::vec3 disc = cam.worldToScreenPoint(sun * 100.0f);
  expectColor(gl.pixel(static_cast<int>(disc.x), static_cast<int>(disc.y)), {1, 1, 1}, "the disc is white hot");
}

TEST_F(RenderedImageTest, LaterCamerasDrawOverEarlierOnes) {
  // The chase view sees only a near red box; a cockpit camera that clears
  // only depth sees only a far green box on the left. Drawn after the chase
  // view it adds the green box; drawn before, the chase view's sky covers it.
  struct Case {
    int cockpitDepth;
    glm::vec3 left;
  } cases[] = {{1, {0, 1, 0}}, {-1, kSky}};
  for (const Case& c : cases) {
    load([&](Scene& s) {
      s.find("Main Camera")->getComponent<Camera>()->farClip = 8.0f;
      box(s, {0, 0, 5}, makeMaterial({1, 0, 0, 1}, Shading::Unlit));
      Camera& cockpit = s.createObject("cockpit").addComponent<Camera>();
      cockpit.depth = c.cockpitDepth;
      cockpit.clear = ClearMode::DepthOnly;
      cockpit.nearClip = 8.0f;
      box(s, {-4, 0, 10}, makeMaterial({0, 1, 0, 1}, Shading::Unlit));
    });
    eng.step(0.02f);
    expectColor(gl.pixel(160, 90), {1, 0, 0}, "chase view's box");
    expectColor(at({-4, 0, 10}), c.left, "cockpit view's box");
    expectColor(gl.pixel(2, 2), kSky, "sky");
  }
}

TEST_F(RenderedImageTest, ACameraThatClearsTheColourSkipsTheCamerasUnderIt) {
  // A full cockpit view over the chase view: the chase view is not drawn at all.
  load([&](Scene& s) {
    box(s, {0, 0, 10}, makeMaterial({1, 0, 0, 1}, Shading::Unlit));
    Camera& cockpit = s.createObject("cockpit").addComponent<Camera>();
    cockpit.depth = 1;
    cockpit.transform().setPosition({0, 0, 20});  // past the box, which it does not see
  });
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), kSky, "the chase view's box is covered");
  EXPECT_EQ(eng.subsystem<RenderSystem>()->stats().drawCalls, 0) << "the box under the cockpit view is not drawn";
}

// Turns the picture into its negative.
class Negative : public PostEffect {
 public:
  void apply(PostContext& ctx) override {
    if (!program.valid())
      program.buildFullScreen("negative", R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_source;
uniform float u_amount;
out vec4 o_color;
void main() { vec4 c = texture(u_source, v_uv); o_color = vec4(mix(c.rgb, 1.0 - c.rgb, u_amount), 1.0); }
)");
    ctx.drawFullScreen(program, [](ShaderProgram& p) { p.set("u_amount", 1.0f); });
  }
  ShaderProgram program;
};

TEST_F(RenderedImageTest, PostEffectsProcessTheCamerasPicture) {
  load([&](Scene& s) {
    box(s, {0, 0, 10}, makeMaterial({1, 0, 0, 1}, Shading::Unlit));
    s.find("Main Camera")->addComponent<Negative>();
  });
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), {0, 1, 1}, "negative box");
  expectColor(gl.pixel(2, 2), glm::vec3(1.0f) - kSky, "negative sky");
  // Two in a row cancel out.
  eng.scene().find("Main Camera")->addComponent<Negative>();
  eng.step(0.02f);
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), {1, 0, 0}, "twice negative box");
  // A switched-off effect is skipped.
  eng.scene().find("Main Camera")->getComponent<Negative>()->setEnabled(false);
  eng.step(0.02f);
  expectColor(gl.pixel(160, 90), {0, 1, 1}, "one negative left");
}

}  // namespace

TEST_F(RenderedImageTest, AMeshFreedAfterUploadKeepsDrawingFromTheDriversCopy) {
  MeshPtr mesh = MeshBuilder().box(glm::vec3(2.0f)).build("freed");
  mesh->freeAfterUpload = true;
  const std::size_t indices = mesh->indices.size();
  load([&](Scene& s) {
    s.createObject("box").addComponent<MeshRenderer>(mesh, makeMaterial({0, 1, 0, 1}, Shading::Unlit));
    s.findWithTag("MainCamera")->transform().setPosition({0, 0, -10});
  });
  for (int frame = 0; frame < 2; ++frame) {
    eng.step(0.02f);
    expectColor(at({0, 0, 0}), {0, 1, 0}, frame == 0 ? "first frame" : "after the CPU copy went");
  }
  EXPECT_EQ(mesh->vertices.capacity(), 0u);  // gone, not only emptied
  EXPECT_EQ(mesh->indices.capacity(), 0u);
  EXPECT_EQ(mesh->indexCount(), indices);
  EXPECT_EQ(mesh->bounds().size(), glm::vec3(2.0f));  // culling still knows where it is
}

TEST(FreedMesh, ALaterGlContextGetsNothingToDrawInsteadOfStaleBuffers) {
  MeshPtr mesh = MeshBuilder().box(glm::vec3(1.0f)).build("freed");
  mesh->freeAfterUpload = true;
  {
    testing_support::GlContext first(16, 16);
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_NE(mesh->glVertexArray(), 0u);
  }
  testing_support::GlContext second(16, 16);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(mesh->glVertexArray(), 0u);
  EXPECT_EQ(mesh->indexCount(), 0u);
}
