// The frame's conventions: left-handed, y up, +z forward, Euler z-x-y in degrees.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using glm::vec3;

// Compares each component within an absolute tolerance, so one failure names the axis that is off.
// Angle checks pass a looser 1e-3.
void expectVec(const vec3& a, const vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing_support::EngineFixture {
 protected:
  // Loads an empty scene first, because make() creates its objects in the current one.
  void SetUp() override { load("s", [](engine::Scene&) {}); }
  engine::Transform& make(const char* name = "o", engine::GameObject* parent = nullptr) {
    return scene().createObject(name, parent).transform();
  }
};

TEST_F(TransformTest, AxisConventions) {
  struct Case {
    vec3 euler, forward, up;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{30, 0, 0}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}},  // positive x pitches the nose down
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},                          // positive y turns right
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},                         // positive z rolls left (right wing up)
  };
  // For 30 degrees about x, forward is (0, -sin 30, cos 30) = (0, -0.5, 0.866) and up is (0, cos
  // 30, sin 30).
  for (const Case& c : cases) {
    engine::Transform& t = make();
    t.setLocalEulerAngles(c.euler);
    expectVec(t.forward(), c.forward);
    expectVec(t.up(), c.up);
  }
}

TEST_F(TransformTest, EulerRoundTripsInto0To360) {
  const vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {80, 350, 5}, {0, 720, 0}, {45, 180, 270}};
  for (const vec3& e : cases) {
    engine::Transform& t = make();
    t.setLocalEulerAngles(e);
    const vec3 back = t.localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Same rotation, whatever the representation.
    engine::Transform& u = make();
    // Different angle triples can mean one rotation, so the angles read back are applied to a
    // second object and the axes compared. Forward and up together fix the whole orientation.
    u.setLocalEulerAngles(back);
    expectVec(t.forward(), u.forward());
    expectVec(t.up(), u.up());
  }
  engine::Transform& t = make();
  t.setLocalEulerAngles({-10, -20, -30});
  // Here the numbers themselves are checked: each negative angle comes back with 360 added, so -10
  // reads 350.
  expectVec(t.localEulerAngles(), {350, 340, 330}, 1e-3f);
}

TEST_F(TransformTest, ChildrenFollowParentsAndReparentingKeepsTheWorldPose) {
  engine::Transform& parent = make("p");
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  engine::Transform& child = make("c", &parent.gameObject());
  child.setLocalPosition({0, 0, 5});  // five units ahead of the parent
  // The parent's 90 degree yaw turns local +z into world +x, giving 10 + 5 = 15.
  expectVec(child.position(), {15, 0, 0});
  expectVec(child.forward(), {1, 0, 0});
  // Passing true keeps the world pose, so the parent's yaw moves into the child's own local
  // angles.
  child.setParent(nullptr, true);
  expectVec(child.position(), {15, 0, 0});
  expectVec(child.localEulerAngles(), {0, 90, 0}, 1e-3f);
  EXPECT_EQ(parent.find("c"), nullptr);
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  engine::Transform& t = make();
  t.setEulerAngles({0, 90, 0});
  t.translate({0, 0, 2});  // own space: along the nose
  expectVec(t.position(), {2, 0, 0});
  t.translate({0, 0, 2}, engine::Space::World);
  // World space ignores the yaw, so this step adds 2 to z.
  expectVec(t.position(), {2, 0, 2});
  // The yaw goes from 90 to 180 degrees, which faces -z.
  t.rotate({0, 1, 0}, 90.0f);
  expectVec(t.forward(), {0, 0, -1});
  // The target is straight above, parallel to the y axis, where roll is ambiguous, so only forward
  // is checked.
  t.lookAt({2, 10, 2});
  expectVec(t.forward(), {0, 1, 0});
  t.lookAt({12, 0, 2});
  expectVec(t.forward(), {1, 0, 0});
  // In a left-handed frame right is up cross forward: y cross x gives -z.
  expectVec(t.right(), {0, 0, -1});
}

}  // namespace
