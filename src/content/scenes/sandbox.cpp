#include "content/scenes/sandbox.h"

#include <cmath>

#include "content/aircraft/aircraft_builder.h"
#include "content/aircraft/exhaust_flame.h"
#include "content/scenes/sandbox_parts.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"

namespace content::sandbox {

using namespace engine;

namespace {

// Rolling hills around a shallow valley under the formation.
float hillHeight(float x, float z) {
  const float broad = 180.0f * std::sin(x * 0.0009f + 0.4f) * std::cos(z * 0.0008f - 0.3f);
  const float rolling = 45.0f * std::sin(x * 0.0047f + 1.1f) * std::sin(z * 0.0053f);
  const float valley = std::min(1.0f, (x * x + z * z) / (900.0f * 900.0f));
  return (broad + rolling + 120.0f) * (0.25f + 0.75f * valley);
}

glm::vec4 groundColor(float height, float slope) {
  if (slope > 0.45f) return {0.50f, 0.46f, 0.40f, 1};
  if (height > 260.0f) return {0.92f, 0.93f, 0.95f, 1};
  if (height > 150.0f) return {0.24f, 0.42f, 0.23f, 1};
  return height > 60.0f ? glm::vec4{0.36f, 0.56f, 0.27f, 1} : glm::vec4{0.52f, 0.62f, 0.33f, 1};
}

void addTerrain(Scene& s) {
  constexpr int n = 97;
  constexpr float extent = 9000.0f;
  std::vector<float> heights(static_cast<std::size_t>(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      heights[static_cast<std::size_t>(r * n + c)] =
          hillHeight((static_cast<float>(c) / (n - 1) - 0.5f) * extent, (static_cast<float>(r) / (n - 1) - 0.5f) * extent);
  auto& ground = s.createObject("Terrain");
  ground.setTag("Scene");
  ground.addComponent<MeshRenderer>(MeshBuilder().heightfield(heights, n, n, {extent, 1, extent}, groundColor).build("terrain"),
                                    makeMaterial(glm::vec4(1), Shading::Lit, true));
}

// Display smoke from a wing tip: a ribbon trailing back with a lazy wave.
void addSmokeTrail(Scene& s, GameObject& tip, const glm::vec4& color) {
  auto& trail = s.createObject("Smoke Trail", &tip);
  trail.setTag("Smoke");
  auto& line = trail.addComponent<LineRenderer>();
  line.useWorldSpace = false;
  for (int i = 0; i < 32; ++i) {
    const float t = static_cast<float>(i) / 31.0f;
    line.positions.push_back({std::sin(t * 5.0f) * 2.0f * t, std::sin(t * 3.0f + 1.0f) * 1.5f * t, -t * 160.0f});
  }
  line.startWidth = 0.5f;
  line.endWidth = 5.0f;
  line.startColor = color;
  line.endColor = {color.r, color.g, color.b, 0.0f};
  line.shading = Shading::Transparent;
}

struct Slot {
  int catalogueIndex;
  glm::vec3 position;
  glm::vec4 smoke;
};

void addFormation(Scene& s) {
  const Slot slots[] = {
      {0, {0, 112, 60}, {0.95f, 0.25f, 0.2f, 0.85f}},
      {4, {-24, 107, 40}, {1, 1, 1, 0.85f}},
      {7, {24, 107, 40}, {0.25f, 0.45f, 0.95f, 0.85f}},
      {9, {0, 102, 20}, {1, 1, 1, 0.85f}},
  };
  float phase = 0.0f;
  for (const Slot& slot : slots) {
    GameObject& jet = buildAircraft(s, aircraftSpec(slot.catalogueIndex));
    jet.setTag("Aircraft");
    jet.transform().setPosition(slot.position);
    jet.addComponent<Bob>().phase = phase;
    phase += 1.7f;
    const AircraftParts parts = aircraftParts(jet);
    if (parts.landingGear) parts.landingGear->setActive(false);  // in flight
    for (GameObject* nozzle : {parts.exhaust, parts.exhaust2})
      if (nozzle) addExhaustFlame(s, *nozzle);
    if (parts.leftWingTip) addSmokeTrail(s, *parts.leftWingTip, slot.smoke);
    if (parts.rightWingTip) addSmokeTrail(s, *parts.rightWingTip, slot.smoke);
  }
}

// A board on two posts on the valley floor, facing the camera.
TextMesh& addSign(Scene& s) {
  auto& board = s.createObject("Sign");
  board.transform().setPosition({-60, hillHeight(-60, -110) + 6.0f, -110});
  board.transform().setEulerAngles({0, -150, 0});
  board.addComponent<MeshRenderer>(MeshBuilder()
                                       .color({0.18f, 0.2f, 0.24f, 1})
                                       .box({96, 14, 1}, trs({0, 14, 0}))
                                       .color({0.4f, 0.33f, 0.25f, 1})
                                       .box({1.5f, 12, 1.5f}, trs({-38, 0, 0}))
                                       .box({1.5f, 12, 1.5f}, trs({38, 0, 0}))
                                       .build("sign"),
                                   makeMaterial(glm::vec4(1), Shading::Lit, true));
  auto& label = s.createObject("Sign Text", &board);
  label.transform().setLocalPosition({0, 14, -0.7f});
  auto& text = label.addComponent<TextMesh>();
  text.text = "SKYSTRIKE SANDBOX";
  text.characterSize = 6.5f;
  text.color = {1.0f, 0.82f, 0.25f, 1.0f};
  text.bold = true;
  return text;
}

}  // namespace

void buildWorld(Scene& s) {
  Environment& env = s.createObject("Environment").addComponent<SceneEnvironment>().environment;
  env.skyTop = {0.13f, 0.33f, 0.72f};
  env.skyHorizon = {0.72f, 0.82f, 0.92f};
  env.fogColor = env.skyHorizon;
  env.fogDensity = 0.00035f;
  env.sunDirection = {0.45f, 0.65f, 0.6f};  // behind the camera, lighting the jets

  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({36, 120, 104});
  cam.transform().lookAt({-4, 100, 28});
  cam.addComponent<Camera>().farClip = 7000.0f;

  addTerrain(s);
  addFormation(s);
  addSign(s);

  auto& sound = s.createObject("Engine Sound");
  auto& source = sound.addComponent<AudioSource>();
  source.clip = jetEngineLoop();
  source.loop = true;
  source.volume = 0.35f;
}

void Bob::start() {
  restPosition_ = transform().localPosition();
  restEuler_ = transform().localEulerAngles();
}

void Bob::update() {
  const float t = static_cast<float>(time().time) + phase;
  transform().setLocalPosition(restPosition_ + glm::vec3(std::sin(t * 0.7f) * 0.6f, std::sin(t * 1.1f) * 0.8f, 0));
  transform().setLocalEulerAngles(restEuler_ + glm::vec3(std::sin(t * 0.9f) * 1.5f, 0, std::sin(t * 0.6f) * 4.0f));
}

}  // namespace content::sandbox

namespace content {

void buildSandbox(engine::Scene& scene) {
  sandbox::buildWorld(scene);
  sandbox::buildHud(scene);
  auto& panel = scene.createObject("Control Panel").addComponent<sandbox::ControlPanel>();
  if (auto* sound = scene.find("Engine Sound")) panel.engineSound = sound->getComponent<engine::AudioSource>();
  if (auto* sign = scene.find("Sign Text")) panel.sign = sign->getComponent<engine::TextMesh>();
}

}  // namespace content
