/*
 * Builds the sandbox's world and hands its sign and engine sound to the control panel, which
 * changes them while the scene runs. buildWorld sets up sky, camera, ground, jets, sign and sound,
 * and returns the last two in a SandboxWorld; buildSandbox then adds the HUD and the panel. The
 * HUD and panel reach the jets and their smoke by tag instead, so "Aircraft" and "Smoke" must stay
 * as they are. Bob sways each jet about the place it was given.
 */
#include "content/scenes/sandbox.h"

#include <cmath>
#include <vector>

#include "content/aircraft/aircraft_builder.h"
#include "content/aircraft/exhaust_flame.h"
#include "content/scenes/sandbox_parts.h"
#include "content/sounds.h"
#include "content/world/airfield.h"
#include "content/world/terrain.h"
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

// Display smoke from a wing tip: a ribbon trailing back with a lazy wave.
void addSmokeTrail(Scene& s, GameObject& tip, const glm::vec4& color) {
  auto& trail = s.createObject("Smoke Trail", &tip);
  trail.setTag("Smoke");
  auto& line = trail.addComponent<LineRenderer>();
  // The points are in the wing tip's own space, so the ribbon is a fixed shape that moves and
  // turns with the jet; nothing is added to it as the jet flies.
  line.useWorldSpace = false;
  for (int i = 0; i < 32; ++i) {
    // t runs from 0 at the tip to 1 at the far end. The waves are scaled by t, so the ribbon
    // starts exactly at the tip and swings wider further back: the last point is about (-1.9,
    // -1.1, -160).
    const float t = static_cast<float>(i) / 31.0f;
    line.positions.push_back({std::sin(t * 5.0f) * 2.0f * t, std::sin(t * 3.0f + 1.0f) * 1.5f * t, -t * 160.0f});
  }
  line.startWidth = 0.5f;
  line.endWidth = 5.0f;
  line.startColor = color;
  // The same colour with alpha 0, so the smoke fades out without shifting in hue; this needs the
  // transparent shading set below.
  line.endColor = {color.r, color.g, color.b, 0.0f};
  line.shading = Shading::Transparent;
}

// A place in the formation: a catalogue airframe, repainted in display colours
// unless the paint's alpha is 0 (then it keeps its catalogue livery).
struct Slot {
  // Passed to aircraftSpec to fetch the airframe.
  int catalogueIndex;
  glm::vec3 position;
  glm::vec4 body, accent;
  glm::vec4 smoke;
};

void addFormation(Scene& s) {
  const glm::vec4 red{0.74f, 0.14f, 0.12f, 1}, white{0.88f, 0.89f, 0.9f, 1}, navy{0.14f, 0.24f, 0.5f, 1},
      gold{0.95f, 0.74f, 0.18f, 1}, catalogue{0.0f};
  const Slot slots[] = {
      {0, {-26, 110, 70}, red, white, {0.95f, 0.25f, 0.2f, 0.85f}},
      {4, {-8, 107, 60}, navy, gold, {1, 1, 1, 0.85f}},
      {7, {10, 104, 50}, catalogue, catalogue, {0.25f, 0.45f, 0.95f, 0.85f}},
      {9, {28, 101, 40}, white, navy, {1, 1, 1, 0.85f}},
  };
  float phase = 0.0f;
  for (const Slot& slot : slots) {
    AircraftSpec spec = aircraftSpec(slot.catalogueIndex);
    // Only the third jet, index 7, has a body alpha of 0 and skips this. The spec is a local copy,
    // so repainting it leaves the catalogue alone.
    if (slot.body.a > 0.0f) {
      spec.bodyColor = slot.body;
      spec.accentColor = slot.accent;
      spec.camouflage = 0.0f;
    }
    GameObject& jet = buildAircraft(s, spec);
    jet.setTag("Aircraft");
    jet.transform().setPosition(slot.position);
    // Phases of 0, 1.7, 3.4 and 5.1 keep the four jets from swaying in step.
    jet.addComponent<Bob>().phase = phase;
    phase += 1.7f;
    // An airframe may lack some of these parts, such as a second exhaust, so each pointer is
    // tested before use.
    const AircraftParts parts = aircraftParts(jet);
    if (parts.landingGear) parts.landingGear->setActive(false);  // in flight
    for (GameObject* nozzle : {parts.exhaust, parts.exhaust2})
      if (nozzle) addExhaustFlame(s, *nozzle);
    if (parts.leftWingTip) addSmokeTrail(s, *parts.leftWingTip, slot.smoke);
    if (parts.rightWingTip) addSmokeTrail(s, *parts.rightWingTip, slot.smoke);
  }
}

// A board on two posts on the valley floor, facing the camera.
TextMesh& addSign(Scene& s, const TerrainSpec& terrain) {
  auto& board = s.createObject("Sign");
  const glm::vec3 at{-120, 0, -60};
  // The posts are 12 tall and centred on the board's origin, so lifting it by 6 puts their feet at
  // ground level under the sign's centre.
  board.transform().setPosition({at.x, terrainHeight(terrain, at.x, at.z) + 6.0f, at.z});
  board.transform().setEulerAngles({0, -150, 0});
  board.addComponent<MeshRenderer>(MeshBuilder()
                                       .color({0.18f, 0.2f, 0.24f, 1})
                                       .box({104, 15, 1}, trs({0, 14, 0}))
                                       .color({0.4f, 0.33f, 0.25f, 1})
                                       .box({1.5f, 12, 1.5f}, trs({-42, 0, 0}))
                                       .box({1.5f, 12, 1.5f}, trs({42, 0, 0}))
                                       .build("sign"),
                                   makeMaterial(glm::vec4(1), Shading::Lit, true));
  auto& label = s.createObject("Sign Text", &board);
  // The board is 1 thick with its face at -0.5, so the text floats 0.2 in front of it and does not
  // flicker against the surface.
  label.transform().setLocalPosition({0, 14, -0.7f});
  auto& text = label.addComponent<TextMesh>();
  text.text = "SKYSTRIKE SANDBOX";
  text.characterSize = 7.5f;
  text.color = {1.0f, 0.82f, 0.25f, 1.0f};
  text.bold = true;
  return text;
}

}  // namespace

SandboxWorld buildWorld(Scene& s) {
  Environment& env = s.createObject("Environment").addComponent<SceneEnvironment>().environment;
  env.skyTop = {0.13f, 0.33f, 0.72f};
  env.skyHorizon = {0.72f, 0.82f, 0.92f};
  // Fog in the horizon's colour lets distant ground melt into the sky without a visible edge.
  env.fogColor = env.skyHorizon;
  env.fogDensity = 0.00022f;
  env.sunDirection = {0.45f, 0.65f, 0.6f};  // behind the camera, lighting the jets

  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({28, 118, 106});
  cam.transform().lookAt({-13, 100, 46});
  cam.addComponent<Camera>().farClip = 12000.0f;

  const TerrainSpec terrain;
  buildTerrain(s, terrain);
  buildAirfield(s, RunwaySpec{});
  scatterTrees(s, terrain, 900, 5);
  addFormation(s);
  SandboxWorld world;
  world.sign = addSign(s, terrain);

  auto& source = s.createObject("Engine Sound").addComponent<AudioSource>();
  source.clip = jetEngineLoop();
  source.loop = true;
  source.volume = 0.35f;
  world.engineSound = source;
  return world;
}

void Bob::start() {
  // addFormation places the jet before adding Bob, so the pose read here is its place in the
  // formation.
  restPosition_ = transform().localPosition();
  restEuler_ = transform().localEulerAngles();
}

void Bob::update() {
  // Each frame offsets the saved rest pose, not the current one, so the sway cannot build up into
  // drift. At time 0 the second jet, with phase 1.7, sits about 0.56 to the side and 0.76 above
  // its place.
  const float t = static_cast<float>(time().time) + phase;
  transform().setLocalPosition(restPosition_ + glm::vec3(std::sin(t * 0.7f) * 0.6f, std::sin(t * 1.1f) * 0.8f, 0));
  transform().setLocalEulerAngles(restEuler_ + glm::vec3(std::sin(t * 0.9f) * 1.5f, 0, std::sin(t * 0.6f) * 4.0f));
}

}  // namespace content::sandbox

namespace content {

void buildSandbox(engine::Scene& scene) {
  const sandbox::SandboxWorld world = sandbox::buildWorld(scene);
  sandbox::buildHud(scene);
  auto& panel = scene.createObject("Control Panel").addComponent<sandbox::ControlPanel>();
  panel.engineSound = world.engineSound;
  panel.sign = world.sign;
}

}  // namespace content
