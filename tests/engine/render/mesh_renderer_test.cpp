#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_queue.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class MeshRendererTest : public testing_support::EngineFixture {};

// The level is chosen by the distance to the nearest point of the box, so a
// camera over (or inside) a large mesh sees it whole, wherever its centre is.
TEST_F(MeshRendererTest, DrawsTheLevelForTheDistanceToItsBox) {
  const MeshPtr fine = MeshBuilder().box({1000, 10, 1000}).build("fine");
  const MeshPtr coarse = MeshBuilder().box({1000, 10, 1000}).build("coarse");
  MeshRenderer* r = nullptr;
  load("lod", [&](Scene& s) {
    auto& o = s.createObject("ground");
    o.transform().setPosition({1000, 0, 0});  // spans x 500..1500, y -5..5, z -500..500
    r = &o.addComponent<MeshRenderer>(fine, makeMaterial(glm::vec4(1.0f)));
    r->lods = {{coarse, 200.0f}, {nullptr, 500.0f}};
  });
  struct Case {
    glm::vec3 camera;
    const char* drawn;
  };
  const Case cases[] = {
      {{1400, 0, 0}, "fine"},      // inside the box, 400 from its centre
      {{1400, 150, 400}, "fine"},  // 145 over its top, 580 from its centre
      {{1000, 0, 690}, "fine"},    // 190 off a side
      {{1000, 0, 700}, "coarse"},  // 200 off a side: the coarse level starts
      {{1800, 0, 800}, "coarse"},  // 300 x 300 off a corner: 424
      {{1000, 0, 1010}, "none"},   // 510 off a side: nothing
  };
  for (const Case& c : cases) {
    ViewInfo view;
    view.position = c.camera;
    RenderQueue queue;
    r->collect(queue, view);
    const Mesh* got = queue.items().empty() ? nullptr : queue.items().front().mesh;
    EXPECT_EQ(got ? got->name : "none", c.drawn)
        << "camera at " << c.camera.x << ", " << c.camera.y << ", " << c.camera.z;
  }
}

}  // namespace
