/*
 * Checks that renderers learn whether an enabled camera sees them and that their object is told
 * when this changes. The fixture adds a RenderSystem and loads a scene with a main camera, a box
 * in front of it and a probe on the box that logs notifications. A test changes the scene, steps a
 * frame so that visibility is worked out again, then compares the renderer's flag and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Records the visibility notifications its object receives.
class VisibilityProbe : public Component {
 public:
  std::vector<std::string> events;

 protected:
  void onBecameVisible() override { events.push_back("visible"); }
  void onBecameInvisible() override { events.push_back("invisible"); }
};

class VisibilityTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    eng().addSubsystem<RenderSystem>(false);
    load("vis", [&](Scene& s) {
      auto& camObj = s.createObject("Main Camera");
      camObj.setTag("MainCamera");
      cam = &camObj.addComponent<Camera>();
      // Puts the far plane between the distances used below: 150 lies beyond it, and a box centred
      // at 99.8 reaches across it.
      cam->farClip = 100.0f;
      target = &s.createObject("target");
      target->transform().setPosition({0, 0, 20});
      renderer = &target->addComponent<MeshRenderer>(MeshBuilder().box({1, 1, 1}).build(), nullptr);
      probe = &target->addComponent<VisibilityProbe>();
    });
  }
  // The step is part of the move, because visibility is brought up to date by a frame and not by
  // setting the position.
  void moveTo(const glm::vec3& p) {
    target->transform().setPosition(p);
    step();
  }

  Camera* cam = nullptr;
  GameObject* target = nullptr;
  MeshRenderer* renderer = nullptr;
  VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, NotifiesOnlyWhenTheStateChanges) {
  EXPECT_FALSE(renderer->isVisible());  // nothing is seen before the first frame
  step(3);
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(probe->events, (std::vector<std::string>{"visible"}));

  struct Move {
    glm::vec3 to;
    bool seen;
  } moves[] = {
      {{0, 0, -20}, false},   // behind
      {{0, 0, 150}, false},   // beyond the far plane
      {{0, 0, 99.8f}, true},  // straddling the far plane
      {{200, 0, 20}, false},  // off to the side
      {{12.0f, 0, 20}, true}, // just inside the right edge (half width at z=20 is ~20.5)
  };
  std::vector<std::string> expected = {"visible"};
  for (const Move& m : moves) {
    moveTo(m.to);
    EXPECT_EQ(renderer->isVisible(), m.seen) << m.to.x << "," << m.to.z;
    // Adds an entry just where the state flips. The first two moves are both unseen, so they share
    // one "invisible", and the five moves add four entries to the initial "visible".
    if (expected.back() != (m.seen ? "visible" : "invisible")) expected.push_back(m.seen ? "visible" : "invisible");
  }
  EXPECT_EQ(probe->events, expected);
}

TEST_F(VisibilityTest, SwitchedOffRenderersAndCamerasStopSeeing) {
  step();
  ASSERT_TRUE(renderer->isVisible());
  renderer->setEnabled(false);
  step();
  EXPECT_FALSE(renderer->isVisible());
  renderer->setEnabled(true);
  step();
  EXPECT_TRUE(renderer->isVisible());
  // The box is already inactive when it drops out of sight, yet its probe must still log
  // "invisible", the fourth entry below.
  target->setActive(false);
  step();
  EXPECT_FALSE(renderer->isVisible());
  target->setActive(true);
  step();
  cam->setEnabled(false);
  step();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible", "visible",
                                                      "invisible"}));
}

TEST_F(VisibilityTest, AnyEnabledCameraCounts) {
  moveTo({0, 0, -20});
  ASSERT_FALSE(renderer->isVisible());
  auto& rear = scene().createObject("rear view");
  // Half a turn about y makes this camera look along -z, where the target now is and where the
  // main camera cannot see it.
  rear.transform().setEulerAngles({0, 180, 0});
  rear.addComponent<Camera>();
  step(2);  // the new camera wakes at the next flush
  EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, HandlersMayDestroyOrAddWithoutHarm) {
  // A handler that adds a component and destroys its own object.
  class SelfDestruct : public Component {
   protected:
    void onBecameVisible() override {
      gameObject().addComponent<VisibilityProbe>();
      scene().destroy(gameObject());
    }
  };
  auto& doomed = scene().createObject("doomed");
  doomed.transform().setPosition({0, 0, 10});
  doomed.addComponent<MeshRenderer>(MeshBuilder().sphere(1).build(), nullptr);
  doomed.addComponent<SelfDestruct>();
  // The handler changes the component list and the scene while notifications are being sent out.
  // The further frames would bring out a stale reference to the destroyed object.
  step(3);
  EXPECT_EQ(scene().find("doomed"), nullptr);
  // The fixture's own box is a bystander and must come through the other object's destruction
  // still visible.
  EXPECT_TRUE(renderer->isVisible());
}

}  // namespace
