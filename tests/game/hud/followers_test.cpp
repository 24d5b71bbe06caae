// The followers place their object relative to a target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "game/hud/followers.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Checks where follower components put their object and which way they turn it, after one or more
// frames in a small scene. Most scenes share the target from makeTarget(), whose position and
// heading make the expected offsets easy to work out by hand. Positions and directions are
// compared per axis within a tolerance, since they come out of rotations and smoothing.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class FollowersTest : public testing_support::EngineFixture {
 protected:
  // A target at (10, 5, 0) heading along +x.
  GameObject& makeTarget(Scene& s, const std::string& name = "target") {
    GameObject& t = s.createObject(name);
    t.transform().setPosition({10, 5, 0});
    // An unrotated object faces +z, and a yaw of 90 degrees turns that to +x, so "behind" the
    // target means a smaller x.
    t.transform().setEulerAngles({0, 90, 0});
    return t;
  }
};

TEST_F(FollowersTest, SmoothFollowBBSitsBehindTheTargetAndLooksAtIt) {
  GameObject* cam = nullptr;
  load("s", [&](Scene& s) {
    GameObject& helper = makeTarget(s, "CamHelper");
    cam = &s.createObject("cam");
    cam->addComponent<game::SmoothFollowBB>().distance = 4;  // no target: finds "CamHelper"
    (void)helper;
  });
  step();
  // Four units behind a target that heads along +x is 10 - 4 = 6, at the target's own height of 5.
  expectNear(cam->transform().position(), {6, 5, 0});
  expectNear(cam->transform().forward(), {1, 0, 0});
}

TEST_F(FollowersTest, SmoothFollowBBWithoutTargetOrHelperStaysPut) {
  GameObject* cam = nullptr;
  load("s", [&](Scene& s) {
    cam = &s.createObject("cam");
    cam->transform().setPosition({1, 2, 3});
    cam->addComponent<game::SmoothFollowBB>().distance = 4;
  });
  // Several frames, so that a lookup that keeps failing is shown to leave the position alone as
  // well.
  step(3);
  expectNear(cam->transform().position(), {1, 2, 3});
}

TEST_F(FollowersTest, SmoothFollowBB1SitsAheadAndBelowFacingBack) {
  GameObject* cam = nullptr;
  load("s", [&](Scene& s) {
    GameObject& t = makeTarget(s);
    cam = &s.createObject("cam");
    auto& f = cam->addComponent<game::SmoothFollowBB1>();
    f.target = t;
    f.distance = 4;
  });
  step();
  // The distance of 4 goes ahead this time, 10 + 4 = 14, and the height drops by 7, from 5 to -2.
  expectNear(cam->transform().position(), {14, -2, 0});
  const glm::vec3 toTarget = glm::normalize(glm::vec3(10, 5, 0) - glm::vec3(14, -2, 0));
  expectNear(cam->transform().forward(), toTarget);
}

TEST_F(FollowersTest, FollowTransformCopiesPositionAndOptionallyFacing) {
  // Both settings get a scene of their own, so the follower starts unrotated and its default +z
  // facing shows when the target's heading is not copied.
  for (bool face : {false, true}) {
    GameObject* follower = nullptr;
    load(face ? "face" : "noface", [&](Scene& s) {
      GameObject& t = makeTarget(s);
      follower = &s.createObject("f");
      auto& f = follower->addComponent<game::FollowTransform>();
      f.targetTransform = t;
      f.faceForward = face;
    });
    step();
    expectNear(follower->transform().position(), {10, 5, 0});
    expectNear(follower->transform().forward(), face ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
  }
}

TEST_F(FollowersTest, SmoothFollow2D1GlidesInXAndZWithAnOffsetAndKeepsHeight) {
  GameObject* marker = nullptr;
  GameObject* target = nullptr;
  load("s", [&](Scene& s) {
    target = &s.createObject("t");
    target->transform().setPosition({4, 9, -2});
    marker = &s.createObject("m");
    marker->transform().setPosition({0, 1, 0});
    marker->addComponent<game::SmoothFollow2D1>().target = *target;
  });
  step();
  // After one frame the marker must be under way but not there yet, which tells gliding from
  // jumping to the target.
  const glm::vec3 early = marker->transform().position();
  EXPECT_GT(early.x, 0.0f);
  EXPECT_LT(early.x, 4.0f);
  run(3.0);
  // Height stays at the marker's own 1 and ignores the target's 9, while z settles at -2 + 0.37 =
  // -1.63. The wider tolerance leaves room for the last bit of smoothing.
  expectNear(marker->transform().position(), {4, 1, -2 + 0.37f}, 1e-2f);
}

TEST_F(FollowersTest, AimMovementStartsInRangeAndSweepsAboutUp) {
  GameObject* o = nullptr;
  load("s", [&](Scene& s) {
    o = &s.createObject("aim");
    o->addComponent<game::aim_movement>();
  });
  step();
  auto* aim = o->getComponent<game::aim_movement>();
  // The start values may differ between runs, so only their ranges are checked, and the phase
  // check below uses the speed actually drawn.
  EXPECT_GE(aim->rot, -270.0f);
  EXPECT_LE(aim->rot, 270.0f);
  EXPECT_GE(aim->speed, 0.6f);
  EXPECT_LE(aim->speed, 1.0f);
  // One frame after start the phase moved by speed * 7, whatever dt was.
  const float phase = aim->i;
  // The long frame of half a second exposes any scaling by time: at speed 0.8 the phase must move
  // by 5.6, not by 2.8.
  step(1, 0.5f);
  EXPECT_NEAR(aim->i - phase, aim->speed * 7.0f, 1e-4f);
  // Turning only about up keeps the forward axis level.
  EXPECT_NEAR(o->transform().forward().y, 0.0f, 1e-5f);
}

}  // namespace
