// The shared meshes and materials of everything that flies, bursts and burns
// in a fight. A scene builds one set and every shot, explosion and wreck uses
// it, so instantiating one costs its objects and components only, never a new
// mesh or material.
#pragma once
#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "kit/projectile_looks.h"

namespace content {

struct CombatLooks {
  // Gun rounds: a glowing streak trailing behind the round.
  kit::TracerLook playerTracer;  // warm yellow
  kit::TracerLook enemyTracer;   // hot red, so incoming fire reads at a glance
  // A missile with fins and a lit motor; nose along +z.
  engine::MeshPtr missileMesh;
  engine::MaterialPtr painted;  // lit, vertex colours: missiles, bombs, insignia
  engine::MeshPtr motorGlowMesh;
  engine::MaterialPtr motorGlow;  // additive
  // A finned bomb, nose along +z.
  engine::MeshPtr bombMesh;
  // A jagged shard of burnt metal, and the soot that blackens a wreck.
  engine::MeshPtr debrisMesh;
  engine::MaterialPtr charred;
};

using CombatLooksPtr = std::shared_ptr<const CombatLooks>;

CombatLooksPtr makeCombatLooks();

}  // namespace content
