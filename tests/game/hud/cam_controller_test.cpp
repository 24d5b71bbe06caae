// The chase camera leans with the steering and backs off under strong steering in flight.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "game/aircraft/jet_controller.h"
#include "game/hud/cam_controller.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

class CamControllerTest : public testing_support::EngineFixture {
 protected:
  int builds_ = 0;  // each build is a scene of its own
  // Landed is static, so a test that sets it would otherwise change the ones that run after it.
  void SetUp() override { game::JetController::Landed = false; }
  void TearDown() override { game::JetController::Landed = false; }

  // Loads a new scene holding a jet with the camera as its child, so the camera's local z is its
  // distance from the jet. The returned reference belongs to that scene.
  template <class Sway>
  GameObject& build(glm::vec3 restPos = {0, 4, -14}) {
    GameObject* cam = nullptr;
    load(std::string("s").append(std::to_string(++builds_)), [&](engine::Scene& s) {
      GameObject& jet = s.createObject("jet");
      cam = &s.createObject("cam", &jet);
      cam->transform().setLocalPosition(restPos);
      cam->transform().setLocalEulerAngles({10, 0, 0});
      cam->addComponent<Sway>();
    });
    return *cam;
  }
  void steer(float x, float y) {
    eng().input().setDeviceAxis("Horizontal", x);
    eng().input().setDeviceAxis("Vertical", y);
  }
};

TEST_F(CamControllerTest, LeansTowardTheSteeringAndSettlesLevelWithoutIt) {
  GameObject& cam = build<game::CamController>();
  steer(1, 1);
  run(10.0);
  const glm::vec3 e = cam.transform().localEulerAngles();
  EXPECT_NEAR(e.x, 12, 0.05);
  EXPECT_NEAR(e.y, 20, 0.05);
  EXPECT_NEAR(e.z, 50, 0.05);
  steer(0, 0);
  run(10.0);
  const glm::vec3 level = cam.getComponent<game::CamController>()->rot;
  // The shortest angle difference is used because a level camera may read as 359.99 as well as
  // 0.01.
  EXPECT_NEAR(engine::deltaAngle(level.x, 0), 0, 0.05);
  EXPECT_NEAR(engine::deltaAngle(level.z, 0), 0, 0.05);
}

TEST_F(CamControllerTest, StrongSteeringBacksOffToMinus20AndEasesBackWhenWeak) {
  struct Case {
    float x, y;
    bool strong;
  };
  // The limit lies between 0.34 and 0.35, regardless of sign, and each axis is judged alone: 0.34
  // on both is a combined 0.48 and still counts as weak.
  for (const Case& c : {Case{0.35f, 0, true}, Case{0, -0.35f, true}, Case{0.34f, 0.34f, false}}) {
    GameObject& cam = build<game::CamController>();  // rest distance -14
    steer(c.x, c.y);
    step();
    // Starting from -16 gives both outcomes a way to go, out to -20 or back to -14. The frame
    // before it runs with the camera still at its rest distance.
    cam.transform().setLocalPosition({0, 4, -16});
    run(8.0);
    const float z = cam.transform().localPosition().z;
    if (c.strong) {
      EXPECT_LE(z, -20.0f) << c.x << "," << c.y;
      // The last move may carry the camera slightly beyond -20, hence the margin of 0.2.
      EXPECT_GT(z, -20.2f) << "backs off only while above -20";
    } else {
      EXPECT_NEAR(z, -14.0f, 0.01f) << c.x << "," << c.y;
    }
    EXPECT_FLOAT_EQ(cam.transform().localPosition().y, 4.0f);
  }
}

TEST_F(CamControllerTest, WhileLandedItLeansButKeepsItsDistance) {
  game::JetController::Landed = true;
  GameObject& cam = build<game::CamController>();
  // Full steering would make the camera back off in flight, so an unchanged z is due to being
  // landed.
  steer(1, 0);
  run(2.0);
  EXPECT_FLOAT_EQ(cam.transform().localPosition().z, -14.0f);
  EXPECT_GT(cam.getComponent<game::CamController>()->rot.z, 30.0f);
}

TEST_F(CamControllerTest, CamController1SwaysFurtherAndNeverMoves) {
  GameObject& cam = build<game::CamController1>();
  steer(1, 1);
  run(12.0);
  const glm::vec3 r = cam.getComponent<game::CamController1>()->rot;
  // Pitch and yaw reach 42 and 70 where CamController stops at 12 and 20; roll ends at 50 in both.
  EXPECT_NEAR(r.x, 42, 0.05);
  EXPECT_NEAR(r.y, 70, 0.05);
  EXPECT_NEAR(r.z, 50, 0.05);
  EXPECT_FLOAT_EQ(cam.transform().localPosition().z, -14.0f);
}

}  // namespace
