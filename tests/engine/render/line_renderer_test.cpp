/*
 * Checks the geometry a LineRenderer puts into a RenderQueue for a given view. Each test builds a
 * scene with one object through the fixture, sets the component's fields, calls collect directly
 * and reads the queue back. Widths, colours, bounds and degenerate lines are covered without
 * running a frame.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/render_queue.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

class LineRendererTest : public testing_support::EngineFixture {
 protected:
  LineRenderer& make() {
    LineRenderer* line = nullptr;
    load("line", [&](Scene& s) {
      owner = &s.createObject("line");
      line = &owner->addComponent<LineRenderer>();
    });
    return *line;
  }
  GameObject* owner = nullptr;
};

TEST_F(LineRendererTest, RibbonFacesTheCameraAndBlendsWidthAndColour) {
  LineRenderer& line = make();
  line.positions = {{0, 0, 10}, {2, 0, 10}, {4, 0, 10}};
  line.startWidth = 1.0f;
  line.endWidth = 3.0f;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 0};
  RenderQueue q;
  ViewInfo view;  // at the origin looking along +z
  line.collect(q, view);
  ASSERT_EQ(q.items().size(), 1u);
  EXPECT_EQ(q.indices().size(), 2u * 6u);  // one quad per segment
  EXPECT_EQ(q.items()[0].material->shading, Shading::Additive);
  const auto& v = q.vertices();
  // Seen from the front the ribbon spreads along y, in the camera's plane.
  EXPECT_NEAR(std::fabs(v[0].pos.y - v[3].pos.y), 1.0f, 1e-4f);
  // Each segment has four vertices of its own, with corners 0 and 3 at its start and 1 and 2 at
  // its far end, so 5 and 6 close the second segment.
  EXPECT_NEAR(std::fabs(v[5].pos.y - v[6].pos.y), 3.0f, 1e-4f);
  EXPECT_NEAR(v[1].pos.z, 10.0f, 1e-4f);
  EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(v[1].color, glm::vec4(0.5f, 0, 0.5f, 0.5f));  // half way along
  EXPECT_EQ(v[5].color, glm::vec4(0, 0, 1, 0));
}

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndTooFewDrawNothing) {
  LineRenderer& line = make();
  line.useWorldSpace = false;
  owner->transform().setPosition({0, 5, 0});
  line.positions = {{0, 0, 0}};
  RenderQueue q;
  line.collect(q, ViewInfo{});
  EXPECT_TRUE(q.items().empty());
  EXPECT_TRUE(line.bounds().empty);
  line.positions = {{0, 0, 0}, {1, 0, 0}};
  line.startWidth = line.endWidth = 0.2f;
  EXPECT_NEAR(line.bounds().center().y, 5.0f, 1e-5f);
  // A segment pointing straight at the camera still makes a finite ribbon.
  line.positions = {{0, 0, 0}, {0, 0, 5}};
  // Both points now lie on the view axis, at z 10 and 15, so the line runs parallel to the
  // direction to the camera. A sideways direction taken from their cross product has no length,
  // and normalising it would give NaN.
  owner->transform().setPosition({0, 0, 10});
  line.collect(q, ViewInfo{});
  for (const Vertex& vtx : q.vertices()) EXPECT_TRUE(std::isfinite(vtx.pos.x) && std::isfinite(vtx.pos.y));
}

}  // namespace
