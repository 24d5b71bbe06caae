#include "content/hud/cockpit.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MeshBuilder;
using engine::trs;

const glm::vec4 kPanel{0.20f, 0.21f, 0.23f, 1.0f};
const glm::vec4 kShield{0.09f, 0.095f, 0.10f, 1.0f};
const glm::vec4 kFrame{0.13f, 0.14f, 0.15f, 1.0f};
const glm::vec4 kBezel{0.09f, 0.09f, 0.10f, 1.0f};
const glm::vec4 kKnob{0.42f, 0.43f, 0.45f, 1.0f};
const glm::vec4 kScreen{0.02f, 0.07f, 0.05f, 1.0f};
const glm::vec4 kGreen{0.35f, 1.0f, 0.55f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.72f, 0.25f, 1.0f};

// A square beam of the given thickness from a to b.
void beam(MeshBuilder& mb, const glm::vec3& a, const glm::vec3& b, float thickness) {
  const glm::vec3 d = b - a;
  const float length = glm::length(d);
  const glm::vec3 up(0, 1, 0), dir = d / length;
  const glm::vec3 axis = glm::cross(up, dir);
  const float sine = glm::length(axis);
  const glm::quat turn = sine < 1e-5f ? glm::quat(1, 0, 0, 0)
                                      : glm::angleAxis(std::atan2(sine, glm::dot(up, dir)), axis / sine);
  mb.box({thickness, length, thickness}, glm::translate(glm::mat4(1.0f), (a + b) * 0.5f) * glm::mat4_cast(turn));
}

void addMesh(engine::Scene& scene, GameObject& parent, const char* name, const MeshBuilder& mb,
             engine::Shading shading, float alpha = 1.0f) {
  GameObject& o = scene.createObject(name, &parent);
  auto material = engine::makeMaterial({1, 1, 1, alpha}, shading, true);
  material->fog = false;
  material->doubleSided = shading == engine::Shading::Transparent;
  o.addComponent<engine::MeshRenderer>(mb.build(name), material);
}

// One display: a bezel, the dark glass and what it shows, in the panel's
// face plane (x right, y up; the face is at z = 0, the viewer at -z).
void display(MeshBuilder& body, MeshBuilder& glow, glm::vec2 at, glm::vec2 size, int page) {
  body.color(kBezel).box({size.x + 0.035f, size.y + 0.035f, 0.01f}, trs({at.x, at.y, -0.02f}));
  for (int i = 0; i < 5; ++i) {  // push buttons along the bottom edge
    const float x = at.x + (static_cast<float>(i) - 2.0f) * size.x * 0.2f;
    body.color(kKnob).box({0.018f, 0.01f, 0.008f}, trs({x, at.y - size.y * 0.5f - 0.009f, -0.027f}));
  }
  glow.color(kScreen).box({size.x, size.y, 0.004f}, trs({at.x, at.y, -0.026f}));
  const float z = -0.029f;
  const glm::vec4 ink = page == 1 ? kAmber : kGreen;
  glow.color(ink);
  switch (page) {
    case 0: {  // attitude: horizon, aircraft symbol, pitch marks
      glow.box({size.x * 0.8f, 0.002f, 0.002f}, trs({at.x, at.y, z}));
      for (float p : {-0.05f, -0.025f, 0.025f, 0.05f})
        glow.box({size.x * 0.25f, 0.0012f, 0.002f}, trs({at.x, at.y + p, z}));
      glow.box({0.04f, 0.004f, 0.002f}, trs({at.x - 0.03f, at.y - 0.01f, z}));
      glow.box({0.04f, 0.004f, 0.002f}, trs({at.x + 0.03f, at.y - 0.01f, z}));
      break;
    }
    case 1: {  // engine: two bar gauges
      for (float dx : {-0.03f, 0.03f}) {
        glow.box({0.018f, size.y * 0.6f, 0.002f}, trs({at.x + dx, at.y - size.y * 0.05f, z}));
      }
      glow.box({size.x * 0.7f, 0.0015f, 0.002f}, trs({at.x, at.y + size.y * 0.35f, z}));
      break;
    }
    default: {  // radar: range arcs as short chords, and the own-ship mark
      const glm::vec2 origin{at.x, at.y - size.y * 0.42f};
      for (float r : {0.05f, 0.1f, 0.15f}) {
        if (r > size.y * 0.9f) break;
        for (int k = -4; k <= 4; ++k) {
          const float a = static_cast<float>(k) * 0.16f;
          glow.box({r * 0.15f, 0.0015f, 0.002f},
                   trs({origin.x + std::sin(a) * r, origin.y + std::cos(a) * r, z}, {0, 0, -glm::degrees(a)}));
        }
      }
      glow.box({0.012f, 0.012f, 0.002f}, trs({origin.x, origin.y, z}, {0, 0, 45}));
      break;
    }
  }
}

}  // namespace

GameObject& buildCockpit(engine::Scene& scene, GameObject& cockpitCamera) {
  GameObject& cockpit = scene.createObject("Cockpit", &cockpitCamera);

  // Instrument panel, tilted back, filling the lower part of the view.
  GameObject& panel = scene.createObject("Instrument panel", &cockpit);
  panel.transform().setLocalPosition({0, -0.42f, 0.62f});
  panel.transform().setLocalEulerAngles({20, 0, 0});
  MeshBuilder face, glow;
  face.color(kPanel).box({1.9f, 0.36f, 0.03f});
  display(face, glow, {-0.40f, 0.01f}, {0.26f, 0.20f}, 0);
  display(face, glow, {0.0f, -0.02f}, {0.2f, 0.16f}, 1);
  display(face, glow, {0.40f, 0.01f}, {0.26f, 0.20f}, 2);
  addMesh(scene, panel, "Panel", face, engine::Shading::Lit);
  addMesh(scene, panel, "Displays", glow, engine::Shading::Unlit);

  // Glare shield over the panel, and the windscreen frame rising from its ends.
  MeshBuilder frame;
  frame.color(kShield).box({1.5f, 0.03f, 0.10f}, trs({0, -0.245f, 0.57f}));
  frame.box({1.5f, 0.015f, 0.015f}, trs({0, -0.232f, 0.52f}));
  frame.color(kFrame);
  for (float side : {-1.0f, 1.0f}) {
    beam(frame, {side * 0.62f, -0.24f, 0.56f}, {side * 0.30f, 0.62f, 0.12f}, 0.035f);  // windscreen post
    beam(frame, {side * 0.78f, -0.2f, 0.55f}, {side * 0.86f, -0.12f, -0.4f}, 0.06f);  // canopy sill
  }
  addMesh(scene, cockpit, "Frame", frame, engine::Shading::Lit);

  // Head-up display: posts, a faint glass and the sight seen through it.
  MeshBuilder posts;
  posts.color(kShield);
  for (float side : {-1.0f, 1.0f}) beam(posts, {side * 0.085f, -0.24f, 0.55f}, {side * 0.085f, 0.07f, 0.59f}, 0.008f);
  posts.box({0.19f, 0.02f, 0.04f}, trs({0, -0.235f, 0.55f}));
  // A bar across their tops closes the frame round the glass, so the posts read as one combiner.
  beam(posts, {-0.085f, 0.07f, 0.59f}, {0.085f, 0.07f, 0.59f}, 0.008f);
  addMesh(scene, cockpit, "HUD posts", posts, engine::Shading::Lit);
  MeshBuilder glass;
  glass.color({0.45f, 0.9f, 0.65f, 1.0f}).box({0.16f, 0.19f, 0.002f}, trs({0, -0.03f, 0.575f}, {-8, 0, 0}));
  addMesh(scene, cockpit, "HUD glass", glass, engine::Shading::Transparent, 0.07f);

  MeshBuilder sight;
  sight.color(kGreen);
  const float z = 1.0f, r = 0.05f;
  for (int k = 0; k < 20; ++k) {
    const float a = static_cast<float>(k) / 20.0f * glm::two_pi<float>();
    sight.box({0.0155f, 0.003f, 0.001f}, trs({std::cos(a) * r, std::sin(a) * r, z}, {0, 0, glm::degrees(a) + 90.0f}));
  }
  sight.box({0.005f, 0.005f, 0.001f}, trs({0, 0, z}));
  for (float side : {-1.0f, 1.0f}) {  // the waterline wings either side
    sight.box({0.05f, 0.003f, 0.001f}, trs({side * 0.09f, 0, z}));
    sight.box({0.003f, 0.02f, 0.001f}, trs({side * 0.065f, -0.01f, z}));
  }
  addMesh(scene, cockpit, "HUD sight", sight, engine::Shading::Unlit);
  return cockpit;
}

}  // namespace content
