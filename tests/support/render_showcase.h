// A test scene that exercises most of the renderer: hilly terrain, a runway,
// a formation of faceted jets with exhaust, a smoke trail and a sign, under
// the default sky, sun and haze. Shared by the image checks and the benchmark.
#pragma once
#include "engine/core/scene.h"
#include "engine/render/mesh.h"

namespace testing_support {

struct ShowcaseOptions {
  int aircraft = 50;
  bool exhaust = true;
  int terrainCells = 96;  // per side; 0: no terrain
};

// A jet about 11 units long, nose along +z.
engine::MeshPtr buildJetMesh(const glm::vec3& bodyColor);
void buildShowcase(engine::Scene& scene, const ShowcaseOptions& options = {});

}  // namespace testing_support
