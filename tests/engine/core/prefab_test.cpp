/*
 * Checks that a prefab's builder function makes a separate object tree in the scene at each
 * instantiate call, placed at the given position and rotation. Copies go through the same awake
 * and start steps as objects created directly, and a prefab without a builder leaves the scene
 * untouched.
 */
#include "engine/core/prefab.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineFixture;

struct Counter : engine::Component {
  int awakes = 0, starts = 0;
  void awake() override { ++awakes; }
  void start() override { ++starts; }
};

class PrefabTest : public EngineFixture {};

TEST_F(PrefabTest, CopiesLandWhereAskedAndWakeLikeNewObjects) {
  load("s", [](engine::Scene&) {});
  const engine::Prefab shell([](engine::Scene& s) -> engine::GameObject& {
    auto& root = s.createObject("Shell");
    root.addComponent<Counter>();
    s.createObject("Trail", &root).transform().setLocalPosition({0, 0, -1});
    return root;
  });
  const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // Two calls on one prefab must give two distinct roots, each at its own position.
  engine::GameObject* a = shell.instantiate(scene(), {1, 2, 3}, turned);
  engine::GameObject* b = shell.instantiate(scene(), {-5, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 2, 3));
  // The child keeps its offset from the copy's root, turned with it.
  const glm::vec3 trail = a->transform().children().front()->position();
  // A quarter turn about y takes the offset (0, 0, -1) to (-1, 0, 0), so the child lands at (1, 2,
  // 3) + (-1, 0, 0) = (0, 2, 3), within rounding.
  EXPECT_NEAR(trail.x, 0.0f, 1e-5f);
  EXPECT_NEAR(trail.z, 3.0f, 1e-5f);
  EXPECT_NEAR(trail.y, 2.0f, 1e-5f);

  auto* counter = a->getComponent<Counter>();
  // Wakes the new components without running a frame, which is why start is still at 0 until
  // step().
  scene().flushPending();
  EXPECT_EQ(counter->awakes, 1);
  EXPECT_EQ(counter->starts, 0);
  step();
  EXPECT_EQ(counter->starts, 1);
}

TEST_F(PrefabTest, AnEmptyPrefabBuildsNothing) {
  load("s", [](engine::Scene&) {});
  const engine::Prefab none;
  EXPECT_FALSE(none);
  const std::size_t before = scene().objects().size();
  EXPECT_EQ(none.instantiate(scene(), {0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(scene().objects().size(), before);
}

}  // namespace
