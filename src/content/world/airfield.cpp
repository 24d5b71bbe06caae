#include "content/world/airfield.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/world/terrain.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

using engine::trs;

const glm::vec4 kAsphalt{0.20f, 0.21f, 0.22f, 1.0f};
const glm::vec4 kApron{0.42f, 0.42f, 0.40f, 1.0f};
const glm::vec4 kPaint{0.94f, 0.94f, 0.90f, 1.0f};

engine::MaterialPtr vertexColoured() { return engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true); }

// A painted stripe: its top face only, 4 cm over the asphalt (a slab's sides
// and underside are never seen).
void stripe(engine::MeshBuilder& mb, const glm::vec3& size, const glm::mat4& at) {
  const glm::vec3 h = size * 0.5f, up{0.0f, 1.0f, 0.0f};
  const glm::vec3 a{-h.x, h.y, -h.z}, b{h.x, h.y, -h.z}, c{h.x, h.y, h.z}, d{-h.x, h.y, h.z};
  mb.triangle(a, b, c, up, at).triangle(a, c, d, up, at);
}

void paintMarkings(engine::MeshBuilder& mb, const RunwaySpec& r) {
  const float half = r.length * 0.5f;
  const float y = r.centre.y + 0.03f;  // just above the asphalt
  mb.color(kPaint);
  // Edge lines.
  for (float side : {-1.0f, 1.0f}) stripe(mb, {0.9f, 0.02f, r.length - 10.0f}, trs({side * (r.width * 0.5f - 1.5f), y, 0}));
  // Centre line dashes.
  for (float z = -half + 140.0f; z < half - 140.0f; z += 60.0f) stripe(mb, {0.9f, 0.02f, 30.0f}, trs({0, y, z + 15.0f}));
  for (float end : {-1.0f, 1.0f}) {
    // Threshold piano keys.
    for (int i = 0; i < 8; ++i) {
      const float x = (static_cast<float>(i) - 3.5f) * (r.width / 9.0f) + (i < 4 ? -1.5f : 1.5f);
      stripe(mb, {r.width / 14.0f, 0.02f, 45.0f}, trs({x, y, end * (half - 35.0f)}));
    }
    // Touchdown zone bars, in pairs.
    for (int k = 0; k < 3; ++k) {
      const float z = end * (half - 160.0f - 150.0f * static_cast<float>(k));
      for (float side : {-1.0f, 1.0f})
        for (int b = 0; b < 3 - k; ++b)
          stripe(mb, {2.0f, 0.02f, 22.0f}, trs({side * (6.0f + 3.5f * static_cast<float>(b)), y, z}));
    }
    // Aiming point blocks.
    for (float side : {-1.0f, 1.0f}) stripe(mb, {6.0f, 0.02f, 50.0f}, trs({side * 9.0f, y, end * (half - 400.0f)}));
  }
}

// Edge lights down both sides every 60, a bar of green ones across each
// threshold and red ones past each end: they glow (unlit), so the runway
// reads at night and from the final approach.
engine::MeshPtr runwayLights(const RunwaySpec& r) {
  const float half = r.length * 0.5f, edge = r.width * 0.5f + 2.0f, y = r.centre.y + 0.25f;
  const glm::vec3 lamp{1.0f, 0.6f, 1.0f};
  engine::MeshBuilder mb;
  mb.color({1.0f, 0.93f, 0.72f, 1});
  for (float z = -half + 30.0f; z <= half - 30.0f; z += 60.0f)
    for (const float side : {-1.0f, 1.0f}) mb.standingBox(lamp, trs({side * edge, y, z}));
  for (const float end : {-1.0f, 1.0f}) {
    for (float x = -edge; x <= edge + 0.1f; x += r.width / 8.0f) {
      mb.color({0.35f, 1.0f, 0.45f, 1}).standingBox(lamp, trs({x, y, end * (half - 4.0f)}));
      mb.color({1.0f, 0.25f, 0.2f, 1}).standingBox(lamp, trs({x, y, end * (half + 24.0f)}));
    }
  }
  return mb.build("runway lights");
}

void buildHangar(engine::MeshBuilder& mb, const glm::vec3& at, float yaw) {
  mb.color({0.55f, 0.58f, 0.55f, 1});
  mb.standingBox({50, 14, 40}, trs(at + glm::vec3(0, 7, 0), {0, yaw, 0}));
  mb.color({0.36f, 0.40f, 0.38f, 1});
  mb.cylinder(25.0f, 40.0f, 14, trs(at + glm::vec3(0, 14, 0), {90, yaw, 0}, {1.0f, 1.0f, 0.45f}));
  mb.color({0.16f, 0.17f, 0.18f, 1});
  const float rad = glm::radians(yaw);
  const glm::vec3 front(std::sin(rad) * 20.05f, 0, std::cos(rad) * 20.05f);  // just before the hangar's face
  mb.standingBox({40, 12, 0.2f}, trs(at + front + glm::vec3(0, 6, 0), {0, yaw, 0}));
}

// A solid block standing on the ground at `at` (in the parent's frame), tagged
// as ground so that flying into a building is a crash, not a pass through it.
void addSolid(engine::Scene& scene, engine::GameObject& parent, const char* name, const glm::vec3& at, float yaw,
              const glm::vec3& size) {
  engine::GameObject& o = scene.createObject(name, &parent);
  o.setTag("Scene");
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles({0, yaw, 0});
  auto& box = o.addComponent<engine::BoxCollider>();
  box.size = size;
  box.center = {0, size.y * 0.5f, 0};
}

void buildTower(engine::MeshBuilder& mb, const glm::vec3& at) {
  mb.color({0.78f, 0.76f, 0.70f, 1});
  mb.standingBox({8, 26, 8}, trs(at + glm::vec3(0, 13, 0)));
  mb.color({0.20f, 0.32f, 0.38f, 1});
  mb.taperedCylinder(6.0f, 7.5f, 5.0f, 8, trs(at + glm::vec3(0, 28.5f, 0)));
  mb.color({0.30f, 0.30f, 0.32f, 1});
  mb.cylinder(7.8f, 1.0f, 8, trs(at + glm::vec3(0, 31.5f, 0)));
  mb.color({0.85f, 0.15f, 0.12f, 1});
  mb.cylinder(0.3f, 6.0f, 6, trs(at + glm::vec3(0, 35.0f, 0)));
}

}  // namespace

engine::GameObject& buildAirfield(engine::Scene& scene, const RunwaySpec& r) {
  engine::GameObject& runway = scene.createObject("Runway");
  runway.setTag("runway");
  runway.transform().setPosition(r.centre - glm::vec3(0, 0.5f, 0));  // 1 unit thick, top at centre.y
  engine::MeshBuilder surface;
  surface.color(kAsphalt).standingBox({r.width, 1.0f, r.length});
  surface.color(kApron).standingBox({r.width + 10.0f, 0.9f, r.length + 60.0f}, trs({0, -0.06f, 0}));
  paintMarkings(surface, {glm::vec3(0, 0.5f, 0), r.length, r.width});
  runway.addComponent<engine::MeshRenderer>(surface.build("runway"), vertexColoured());
  runway.addComponent<engine::BoxCollider>().size = {r.width + 10.0f, 1.0f, r.length + 60.0f};
  scene.createObject("Runway lights", &runway)
      .addComponent<engine::MeshRenderer>(runwayLights({glm::vec3(0, 0.5f, 0), r.length, r.width}),
                                          engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Unlit, true));

  // Apron, taxiway, hangars and tower beside the runway's east side.
  engine::GameObject& buildings = scene.createObject("Airfield buildings");
  buildings.transform().setPosition(r.centre);
  engine::MeshBuilder mb;
  const float side = r.width * 0.5f + 160.0f;
  // Both reach down to the strip's ground a unit under the runway's top.
  mb.color(kApron).standingBox({220, 1.0f, 520}, trs({side, -0.5f, -r.length * 0.15f}));
  mb.color(kAsphalt).standingBox({side - r.width * 0.5f, 1.0f, 22}, trs({(side + r.width * 0.5f) * 0.5f, -0.45f, -r.length * 0.15f}));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at{side + 60.0f, 0, -r.length * 0.15f - 150.0f + 110.0f * static_cast<float>(i)};
    buildHangar(mb, at, -90.0f);
    addSolid(scene, buildings, "Hangar", at, -90.0f, {50, 25, 40});  // up to the arched roof's crown
  }
  const glm::vec3 tower{side - 40.0f, 0, -r.length * 0.15f + 210.0f};
  buildTower(mb, tower);
  addSolid(scene, buildings, "Tower", tower, 0.0f, {15, 32, 15});  // the cab's width, up to its roof
  buildings.addComponent<engine::MeshRenderer>(mb.build("airfield"), vertexColoured());
  return runway;
}

namespace {

// A pine: a trunk and a cone of a crown, sides only (the trunk's ends sit in
// the ground and the crown, the crown's base faces the ground); no trunk
// sides leave the trunk out.
void addTree(engine::MeshBuilder& mb, const glm::vec3& ground, float scale, const glm::vec4& crown, int crownSides,
             int trunkSides) {
  auto ring = [](int i, int count) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    return glm::vec3(std::cos(a), 0.0f, std::sin(a));
  };
  if (trunkSides > 0) {
    mb.color({0.36f, 0.26f, 0.16f, 1});
    const float r = 0.8f * scale, top = 5.0f * scale;
    for (int i = 0; i < trunkSides; ++i) {
      const glm::vec3 d0 = ring(i, trunkSides), d1 = ring(i + 1, trunkSides), out = d0 + d1;
      const glm::vec3 a = ground + d0 * r, b = ground + d1 * r, up(0.0f, top, 0.0f);
      mb.quad(a, b, b + up, a + up, out);
    }
  }
  mb.color(crown);
  const float r = 5.0f * scale;
  const glm::vec3 base = ground + glm::vec3(0.0f, 3.5f * scale, 0.0f), apex = base + glm::vec3(0.0f, 16.0f * scale, 0.0f);
  for (int i = 0; i < crownSides; ++i) {
    const glm::vec3 d0 = ring(i, crownSides), d1 = ring(i + 1, crownSides);
    mb.triangle(base + d0 * r, base + d1 * r, apex, (d0 + d1) * 16.0f + glm::vec3(0.0f, r, 0.0f));
  }
}

// Woods are drawn in squares of this side, each culled and given its level
// of detail on its own; past where a trunk is a pixel wide its trees stand
// without trunks, farther on as four-sided crowns, and not at all where the
// haze has swallowed them.
constexpr float kWoodsPatch = 1200.0f;
constexpr float kNoTrunksFrom = 1500.0f;
constexpr float kSimpleTreesFrom = 3000.0f;
constexpr float kNoTreesFrom = 8000.0f;

}  // namespace

engine::GameObject& scatterTrees(engine::Scene& scene, const TerrainSpec& terrain, int count, unsigned seed) {
  struct Patch {
    engine::MeshBuilder near, crowns, far;
  };
  const int across = std::max(1, static_cast<int>(std::ceil(terrain.size / kWoodsPatch)));
  std::vector<Patch> patches(static_cast<std::size_t>(across * across));
  auto patchOf = [&](const glm::vec2& p) -> Patch& {
    auto index = [&](float v) { return std::clamp(static_cast<int>((v + terrain.size * 0.5f) / kWoodsPatch), 0, across - 1); };
    return patches[static_cast<std::size_t>(index(p.y) * across + index(p.x))];
  };

  engine::Random rnd(seed);
  const float reach = terrain.size * 0.42f;
  int placed = 0;
  for (int attempt = 0; attempt < count * 4 && placed < count; ++attempt) {
    // Woods gather in clumps: a clump centre, then trees around it.
    const glm::vec2 clump(rnd.range(-reach, reach), rnd.range(-reach, reach));
    const int clumpSize = rnd.range(6, 18);
    for (int t = 0; t < clumpSize && placed < count; ++t) {
      const glm::vec2 p = clump + glm::vec2(rnd.range(-140.0f, 140.0f), rnd.range(-140.0f, 140.0f));
      if (std::fabs(p.x - terrain.flatCentre.x) < terrain.flatHalfSize.x + 250.0f &&
          std::fabs(p.y - terrain.flatCentre.y) < terrain.flatHalfSize.y + 250.0f)
        continue;  // keep the approach clear
      const float h = terrainHeight(terrain, p.x, p.y);
      if (h > 520.0f || h < -5.0f) continue;
      const float s = rnd.range(0.7f, 1.4f);
      const float g = rnd.range(0.0f, 0.1f);
      const glm::vec3 ground{p.x, h - 0.5f * s, p.y};
      // Light enough that the shaded side of a crown still reads green, not black.
      const glm::vec4 crown{0.20f + g, 0.42f + g, 0.17f + 0.5f * g, 1};
      Patch& patch = patchOf(p);
      addTree(patch.near, ground, s, crown, 6, 5);
      addTree(patch.crowns, ground, s, crown, 6, 0);
      addTree(patch.far, ground, s, crown, 4, 0);
      ++placed;
    }
  }
  engine::GameObject& trees = scene.createObject("Woods");
  const engine::MaterialPtr material = vertexColoured();
  for (const Patch& patch : patches) {
    if (patch.near.vertexCount() == 0) continue;
    engine::MeshPtr near = patch.near.build("woods"), crowns = patch.crowns.build("woods without trunks"),
                    far = patch.far.build("far woods");
    for (const engine::MeshPtr& mesh : {near, crowns, far}) {
      mesh->freeAfterUpload = true;  // each scene plants its own
      mesh->upload();
    }
    auto& r = scene.createObject("Woods patch", &trees).addComponent<engine::MeshRenderer>(near, material);
    r.lods = {{crowns, kNoTrunksFrom}, {far, kSimpleTreesFrom}, {nullptr, kNoTreesFrom}};
  }
  return trees;
}

}  // namespace content
