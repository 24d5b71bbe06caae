/*
 * Fills a scene with things to draw, all computed from fixed formulas so that the same options
 * give the same layout each time. buildShowcase places the camera first, then terrain, runway,
 * jets, trail and sign. The terrain samples hills into a height grid and passes terrainColor along
 * to colour it, while the jets share a few meshes from buildJetMesh. The options change the number
 * of jets, their flames and the fineness of the terrain.
 */
#include "support/render_showcase.h"

#include <algorithm>
#include <cmath>

#include "content/aircraft/exhaust_flame.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"

namespace testing_support {

using namespace engine;

namespace {

// Adds a long ridge wave, shorter bumps and fine detail, raised by 60 so that most of the ground
// lies above the floor at 0.
float hills(float x, float z) {
  const float ridge = 140.0f * std::sin(x * 0.0013f + 0.7f) * std::cos(z * 0.0011f);
  const float bumps = 35.0f * std::sin(x * 0.0071f) * std::sin(z * 0.0063f + 1.3f);
  const float detail = 9.0f * std::sin(x * 0.029f + z * 0.021f);
  // Flatten a valley along z through the middle for the runway.
  const float flat = std::clamp((std::fabs(x) - 120.0f) / 500.0f, 0.0f, 1.0f);
  // The floor is applied before the valley factor. Up to 120 units from the middle the ground is
  // exactly 0, at x = 370 it has half its height, and from 620 outwards all of it.
  return std::max(0.0f, ridge + bumps + detail + 60.0f) * flat;
}

// The order of the tests matters: steep ground is rock even above the snow line. On gentle ground,
// height 180 gives snow, 100 forest, 50 grass and 1 meadow.
glm::vec4 terrainColor(float height, float slope) {
  const glm::vec4 meadow{0.50f, 0.60f, 0.32f, 1}, grass{0.36f, 0.55f, 0.27f, 1}, forest{0.22f, 0.40f, 0.22f, 1},
      rock{0.48f, 0.45f, 0.42f, 1}, snow{0.93f, 0.94f, 0.96f, 1};
  if (slope > 0.35f) return rock;
  if (height > 170.0f) return snow;
  if (height < 2.0f) return meadow;
  return height > 70.0f ? forest : grass;
}

}  // namespace

MeshPtr buildJetMesh(const glm::vec3& body) {
  const glm::vec4 hull(body, 1.0f), dark(body * 0.7f, 1.0f), glass(0.12f, 0.16f, 0.22f, 1.0f),
      nozzle(0.25f, 0.25f, 0.27f, 1.0f);
  const glm::vec3 alongZ(90, 0, 0);  // y-axis shapes turned to lie along +z
  MeshBuilder b;
  // The parts are spaced to meet end to end: half of 7 plus half of 2.6 is 4.8, the cone's z, and
  // half of 7 plus half of 0.6 is 3.8, the nozzle's distance behind. The radii at the joints agree
  // as well, so a change to one part needs its neighbour changed too.
  b.color(hull).taperedCylinder(0.6f, 0.45f, 7.0f, 10, trs({0, 0, 0}, alongZ));
  b.color(hull).cone(0.45f, 2.6f, 10, trs({0, 0, 4.8f}, alongZ));
  b.color(nozzle).taperedCylinder(0.45f, 0.6f, 0.6f, 10, trs({0, 0, -3.8f}, alongZ));
  // A unit sphere squeezed in x and y and stretched along z into a canopy.
  b.color(glass).sphere(1.0f, 6, 10, trs({0, 0.45f, 2.4f}, {}, {0.38f, 0.4f, 1.2f}));
  // Outlines are drawn in x (span) and y (forward), then laid flat.
  const glm::vec3 flat(90, 0, 0);
  b.color(dark).extrude({{0, 2.2f}, {4.8f, -1.6f}, {4.8f, -2.3f}, {0.5f, -2.6f}, {-0.5f, -2.6f}, {-4.8f, -2.3f},
                         {-4.8f, -1.6f}},
                        0.14f, trs({0, -0.1f, -0.6f}, flat));
  b.color(dark).extrude({{0, -2.6f}, {1.9f, -3.9f}, {1.9f, -4.3f}, {-1.9f, -4.3f}, {-1.9f, -3.9f}}, 0.1f,
                        trs({0, 0.05f, 0}, flat));
  // The fin: outline in z (forward) and y (up), given thickness along x.
  b.color(hull).extrude({{-2.3f, 0.3f}, {-3.6f, 2.6f}, {-4.2f, 2.6f}, {-4.1f, 0.3f}}, 0.12f,
                        trs({0, 0, 0}, {0, -90, 0}));
  return b.build("jet");
}

void buildShowcase(Scene& s, const ShowcaseOptions& o) {
  s.createObject("environment").addComponent<SceneEnvironment>();

  auto& camObj = s.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({-25, 58, -45});
  camObj.transform().lookAt({5, 48, 40});
  // The terrain reaches 3000 units each way, so its far corner is about 4300 from the camera and
  // stays inside this range.
  camObj.addComponent<Camera>().farClip = 6000.0f;

  // Heights sit on the corners of the cells, so 96 cells need 97 samples a side.
  const int n = o.terrainCells + 1;
  const float extent = 6000.0f;
  std::vector<float> heights(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      // Maps the columns onto -3000 to 3000. With 97 samples, column 48 falls on x = 0, in the
      // middle of the valley.
      const float x = (static_cast<float>(c) / static_cast<float>(n - 1) - 0.5f) * extent;
      const float z = (static_cast<float>(r) / static_cast<float>(n - 1) - 0.5f) * extent;
      heights[static_cast<std::size_t>(r * n + c)] = hills(x, z);
    }
  auto& ground = s.createObject("terrain");
  ground.setTag("ground");
  // With terrainCells 0 there is a single sample and no cell to draw; the tagged object then stays
  // without a mesh.
  if (n >= 2)
    ground.addComponent<MeshRenderer>(MeshBuilder().heightfield(heights, n, n, {extent, 1, extent}, terrainColor).build("terrain"),
                                    makeMaterial(glm::vec4(1), Shading::Lit, true));

  auto& runway = s.createObject("runway");
  // Lies in the part of the valley where hills gives 0, raised a little so that the ground doesn't
  // cover it. The pale centre stripe is thicker than the slab and stands slightly proud of it,
  // which keeps the two tops from sharing a plane.
  runway.transform().setPosition({0, 0.05f, 150});
  runway.addComponent<MeshRenderer>(
      MeshBuilder().color({0.22f, 0.22f, 0.24f, 1}).box({30, 0.1f, 900}).color({0.9f, 0.9f, 0.9f, 1})
          .box({1, 0.12f, 880}, trs({0, 0.01f, 0})).build("runway"),
      makeMaterial(glm::vec4(1), Shading::Lit, true));

  const MeshPtr jets[] = {buildJetMesh({0.55f, 0.60f, 0.66f}), buildJetMesh({0.62f, 0.58f, 0.48f}),
                          buildJetMesh({0.40f, 0.45f, 0.40f})};
  const MaterialPtr paint = makeMaterial(glm::vec4(1), Shading::Lit, true);
  const int perRow = 10;
  for (int i = 0; i < o.aircraft; ++i) {
    const int row = i / perRow, col = i % perRow;
    auto& jet = s.createObject("jet " + std::to_string(i));
    jet.setTag("EnemyJet");
    // Taking 4.5 from the column centres a row of ten on x = 0, and odd rows move by half a gap.
    // Jet 13 is in row 1, column 3: x = -1.5 * 22 + 11 = -22 and z = 30.
    jet.transform().setPosition({(static_cast<float>(col) - 4.5f) * 22.0f + static_cast<float>(row % 2) * 11.0f,
                                 40.0f + static_cast<float>(row) * 9.0f + std::sin(static_cast<float>(i)) * 3.0f,
                                 static_cast<float>(row) * 30.0f});
    // Sines of the index vary the attitude without a random source: yaw stays within 10 degrees
    // either way and roll within 25.
    jet.transform().setEulerAngles({-4.0f, std::sin(static_cast<float>(i) * 1.7f) * 10.0f,
                                    std::sin(static_cast<float>(i) * 0.9f) * 25.0f});
    jet.addComponent<MeshRenderer>(jets[i % 3], paint);
    // Just behind the nozzle, whose rear end is at -3.8 - 0.3 = -4.1.
    if (o.exhaust) content::addExhaustFlame(s, jet, {0, 0, -4.2f});
  }

  auto& trail = s.createObject("trail").addComponent<LineRenderer>();
  for (int i = 0; i < 40; ++i) {
    // Divided by 39, not 40, so that the last of the 40 points gets t = 1 and the trail ends at x
    // = 60, z = -160.
    const float t = static_cast<float>(i) / 39.0f;
    trail.positions.push_back({120.0f - t * 60.0f, 70.0f + std::sin(t * 6.0f) * 6.0f, 40.0f - t * 200.0f});
  }
  trail.startWidth = 0.4f;
  trail.endWidth = 3.5f;
  trail.startColor = {1, 1, 1, 0.8f};
  trail.endColor = {1, 1, 1, 0};
  // The trail fades to alpha 0 at its end, which shows only with blending.
  trail.shading = Shading::Transparent;

  auto& sign = s.createObject("sign");
  sign.transform().setPosition({-30, 22, 60});
  sign.transform().setEulerAngles({0, -20, 0});
  auto& text = sign.addComponent<TextMesh>();
  text.text = "SKYSTRIKE\nflight test";
  text.characterSize = 6.0f;
  text.alignment = TextAlignment::Center;
  text.color = {1.0f, 0.85f, 0.3f, 1.0f};
  text.bold = true;
}

}  // namespace testing_support
