// The kit's arcade flight: level cruise, the throttle's ease, the clamped
// controls, banked turns, lift lost when slow, and the crash into the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "kit/combat_fixture.h"
#include "kit/flight_physics.h"

namespace {

using engine::GameObject;
using kit::FlightPhysics;

// Flies one jet through a physics scene by giving it controls before each step, then checks where
// it went and how it faces. jet() loads the scene and hands back its FlightPhysics, and fly() runs
// the frames at 0.02 s apiece, so 50 frames make a second. The jet starts level and facing +z, and
// keeps the component's own settings unless a test changes them.
class FlightPhysicsTest : public combat_test::CombatFixture {
 protected:
  FlightPhysics& jet(glm::vec3 at = {0, 500, 0}) {
    FlightPhysics* out = nullptr;
    // The builder has to run inside load(): it fills out, which is dereferenced right after, and
    // it captures locals by reference.
    load("air", [&](engine::Scene& s) {
      GameObject& o = s.createObject("jet");
      o.transform().setPosition(at);
      out = &o.addComponent<FlightPhysics>();
    });
    return *out;
  }
  // Steps frames with the controls given before each.
  void fly(int frames, const std::function<void()>& controls) {
    for (int i = 0; i < frames; ++i) {
      controls();
      step();
    }
  }
  static bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(FlightPhysicsTest, CruisesLevelAndTheThrottleEasesTowardTheTopSpeed) {
  FlightPhysics& f = jet();
  fly(250, [] {});  // 5 s with no input
  const glm::vec3 p = f.transform().position();
  EXPECT_NEAR(p.y, 500.0f, 2.0f) << "lift holds a fast, level jet up";
  EXPECT_NEAR(p.z, f.cruiseSpeed * 5.0f, 5.0f);

  float last = f.speed;
  for (int i = 0; i < 500; ++i) {
    f.speedUp();
    step();
    ASSERT_GE(f.speed, last - 1e-3f);
    ASSERT_LE(f.speed, f.maxSpeed);
    last = f.speed;
  }
  EXPECT_GT(f.speed, f.maxSpeed * 0.97f);
  fly(1000, [] {});
  EXPECT_NEAR(f.speed, f.cruiseSpeed, 2.0f) << "let go, it settles back to cruise";
}

TEST_F(FlightPhysicsTest, ControlsAreClampedAndWhatIsNotANumberIsIgnored) {
  FlightPhysics& f = jet();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  f.axisControl(50.0f, -1e30f);
  EXPECT_EQ(f.axisCommand(), glm::vec2(2.0f, -2.0f));
  // The last command was (2, -2), so reading zeros shows that bad input puts the controls at
  // neutral instead of leaving them; infinity is not clamped to 2 either.
  f.axisControl(nan, inf);
  EXPECT_EQ(f.axisCommand(), glm::vec2(0.0f, 0.0f)) << "neither is a finite number";
  f.turnControl(nan);
  EXPECT_EQ(f.turnCommand(), 0.0f);
  // A NaN that got into the position or rotation would carry through the later steps, so one check
  // after 4 s is enough.
  fly(200, [&] {
    f.axisControl(inf, -inf);
    f.turnControl(nan);
  });
  EXPECT_TRUE(finite(f.transform().position()));
  EXPECT_TRUE(finite(f.transform().eulerAngles()));
}

TEST_F(FlightPhysicsTest, PitchRollAndTurnGoTheWayTheyAreAsked) {
  FlightPhysics& f = jet();
  fly(25, [&] { f.axisControl(0.0f, 1.0f); });  // half a second nose up
  EXPECT_GT(f.transform().forward().y, 0.3f);

  FlightPhysics& g = jet();
  fly(20, [&] { g.axisControl(1.0f, 0.0f); });  // roll right
  EXPECT_LT(g.transform().right().y, -0.5f) << "right wing down";
  fly(100, [] {});
  EXPECT_GT(g.transform().forward().x, 0.3f) << "the banked jet turns right";
  EXPECT_NEAR(g.transform().right().y, 0.0f, 0.1f) << "the wings level out once let go";

  FlightPhysics& h = jet();
  fly(50, [&] { h.turnControl(-1.0f); });
  // deltaAngle gives the signed turn, so a heading of 330 reads as -30. After one second at -1 it
  // equals -yawSpeed in degrees.
  EXPECT_NEAR(engine::deltaAngle(0.0f, h.transform().eulerAngles().y), -h.yawSpeed, 0.5f);
}

TEST_F(FlightPhysicsTest, ASlowJetSinks) {
  FlightPhysics& f = jet();
  // Both are lowered, since the throttle would otherwise ease speed back up to the old
  // cruiseSpeed.
  f.speed = f.cruiseSpeed = 40.0f;
  fly(100, [] {});
  EXPECT_LT(f.transform().position().y, 480.0f);
}

TEST_F(FlightPhysicsTest, FlyingIntoTheGroundDamagesOnceAndStops) {
  FlightPhysics& f = jet({0, 30, 0});
  f.gameObject().addComponent<combat_test::DamageLog>();
  // The box is 10 high and centred at -5, so its top is at y = 0, 30 below the jet.
  physics_test::staticBox(scene(), "ground", {0, -5, 0}, {4000, 10, 4000});
  // An aircraft passing overhead is no ground.
  GameObject& above = physics_test::staticBox(scene(), "other jet", {0, 200, 0}, {20, 4, 20});
  above.addComponent<engine::Rigidbody>().isKinematic = true;
  fly(20, [] {});
  ASSERT_FALSE(f.crashed());

  // Pitch is held at its lower limit, nose down. Frames left after the impact would add hits if
  // the damage repeated.
  fly(200, [&] { f.axisControl(0.0f, -2.0f); });
  ASSERT_TRUE(f.crashed());
  const auto& hits = f.gameObject().getComponent<combat_test::DamageLog>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].amount, f.crashDamage);
  const glm::vec3 wreck = f.transform().position();
  fly(20, [] {});
  EXPECT_EQ(f.transform().position(), wreck);
}

}  // namespace
