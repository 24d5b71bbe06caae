/*
 * Builds the meshes and materials that gun rounds, missiles, bombs and wrecks share. The local
 * helpers put each mesh together from primitives, with noses along +z and tails along -z, and
 * colour the solid ones per vertex. makeCombatLooks runs each helper once and returns the set
 * through a pointer to const, so its holders share it without changing it.
 */
#include "content/combat/combat_looks.h"

#include "engine/render/mesh_builder.h"

namespace content {
namespace {

using engine::MeshBuilder;
using engine::trs;

// A shape built along y (the mesh builder's cylinders and cones) turned to lie along +z.
constexpr glm::vec3 kAlongZ{90.0f, 0.0f, 0.0f};

const glm::vec4 kWhite{0.86f, 0.87f, 0.86f, 1.0f};
const glm::vec4 kOlive{0.33f, 0.36f, 0.26f, 1.0f};
const glm::vec4 kDark{0.16f, 0.17f, 0.18f, 1.0f};
const glm::vec4 kWarhead{0.72f, 0.18f, 0.12f, 1.0f};

// Four fins around the tail, crossed like an X seen from behind.
void crossFins(MeshBuilder& mb, float z, float span, float chord, const glm::vec4& colour) {
  mb.color(colour);
  // Each box reaches across the axis to both sides, so two of them make four fins.
  for (const float roll : {45.0f, 135.0f}) mb.box({span, 0.03f, chord}, trs({0, 0, z}, {0, 0, roll}));
}

engine::MeshPtr missile() {
  MeshBuilder mb;
  // With each piece centred on its offset, the body runs from z = -1.4 to 1.2 and the 0.6 long
  // warhead from 1.2 to 1.8, so they meet without a gap.
  mb.color(kWhite).cylinder(0.16f, 2.6f, 10, trs({0, 0, -0.1f}, kAlongZ));
  mb.color(kWarhead).cone(0.16f, 0.6f, 10, trs({0, 0, 1.5f}, kAlongZ));
  mb.color(kDark).cylinder(0.13f, 0.1f, 10, trs({0, 0, -1.42f}, kAlongZ));
  crossFins(mb, -1.1f, 0.8f, 0.45f, kDark);
  crossFins(mb, 0.7f, 0.45f, 0.25f, kWhite);
  return mb.build("missile");
}

engine::MeshPtr motorGlow() {
  MeshBuilder mb;
  mb.cone(0.14f, 1.4f, 8, trs({0, 0, -2.1f}, {-90.0f, 0.0f, 0.0f}));  // widest at the nozzle, tapering back
  return mb.build("motor glow");
}

engine::MeshPtr bomb() {
  MeshBuilder mb;
  // The scale acts before the turn, so stretching y by 3.2 gives a half length of 0.3 * 3.2 = 0.96
  // along z.
  mb.color(kOlive).sphere(0.3f, 6, 10, trs({0, 0, 0}, kAlongZ, {1.0f, 3.2f, 1.0f}));
  mb.color(kOlive).taperedCylinder(0.22f, 0.08f, 0.6f, 10, trs({0, 0, -1.1f}, {-90.0f, 0.0f, 0.0f}));
  mb.color(kDark).cylinder(0.31f, 0.08f, 10, trs({0, 0, 0.35f}, kAlongZ));
  crossFins(mb, -1.25f, 0.75f, 0.3f, kOlive);
  return mb.build("bomb");
}

engine::MeshPtr debris() {
  MeshBuilder mb;
  mb.color(kDark).wedge({1.6f, 0.25f, 2.2f}, trs({0, 0, 0}, {8, 20, 14}));
  mb.color({0.3f, 0.3f, 0.3f, 1.0f}).box({0.9f, 0.15f, 1.1f}, trs({0.5f, 0.1f, -0.6f}, {-12, 35, 0}));
  return mb.build("debris");
}

}  // namespace

CombatLooksPtr makeCombatLooks() {
  auto looks = std::make_shared<CombatLooks>();
  looks->playerTracer = kit::makeTracerLook({1.0f, 0.82f, 0.35f, 1.0f}, 14.0f, 0.35f);
  looks->enemyTracer = kit::makeTracerLook({1.0f, 0.32f, 0.18f, 1.0f}, 10.0f, 0.45f);
  looks->missileMesh = missile();
  // The base colour is white so that the vertex colours show unchanged.
  looks->painted = engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true);
  looks->motorGlowMesh = motorGlow();
  looks->motorGlow = engine::makeMaterial({1.0f, 0.7f, 0.35f, 0.9f}, engine::Shading::Additive);
  looks->bombMesh = bomb();
  looks->debrisMesh = debris();
  looks->charred = engine::makeMaterial({0.10f, 0.09f, 0.085f, 1.0f}, engine::Shading::Lit);
  return looks;
}

}  // namespace content
