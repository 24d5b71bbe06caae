// Damage smoke shows once more than a quarter of the starting hit points is gone.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/hud/smoke_activator.h"
#include "game/missions/hit_points.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

// Each test sets up a scene, changes one thing and then steps, because the smoke is judged only
// after the activator has had a frame. The first test walks the hit points across the threshold.
// The second leaves out one needed part at a time and counts the warnings.
class SmokeActivatorTest : public testing_support::EngineFixture {};

TEST_F(SmokeActivatorTest, SmokeShowsBelowThreeQuartersAndStays) {
  game::HitPoints* hp = nullptr;
  GameObject* smoke = nullptr;
  load("s", [&](engine::Scene& s) {
    GameObject& jet = s.createObject("jet");
    hp = &jet.addComponent<game::HitPoints>();
    hp->hitPoints = 100;
    smoke = &s.createObject("smoke", &jet);
    smoke->setActive(false);
    jet.addComponent<game::smokeActivator>().DamageSmoke = *smoke;
  });
  step();
  hp->applyDamage(25, nullptr);
  step();
  EXPECT_FALSE(smoke->activeSelf()) << "75 is exactly three quarters";
  // 100 - 25 = 75 is not below three quarters; one more point leaves 74, the first value that
  // shows the smoke.
  hp->applyDamage(1, nullptr);
  step();
  EXPECT_TRUE(smoke->activeSelf());
  // Hiding the smoke by hand shows that the activator sets it again while the damage lasts,
  // instead of acting once at the crossing.
  smoke->setActive(false);
  step();
  EXPECT_TRUE(smoke->activeSelf()) << "still damaged";
}

TEST_F(SmokeActivatorTest, AnObjectWithoutHitPointsOrSmokeIsLeftAlone) {
  testing_support::WarnCapture warns;
  load("s", [&](engine::Scene& s) {
    s.createObject("no hit points").addComponent<game::smokeActivator>().DamageSmoke = s.createObject("smoke");
    GameObject& noSmoke = s.createObject("no smoke");
    noSmoke.addComponent<game::HitPoints>().hitPoints = 4;
    noSmoke.addComponent<game::smokeActivator>();
  });
  // Three frames but one warning: a missing HitPoints is reported once, not per frame, and missing
  // smoke is not reported at all.
  step(3);
  ASSERT_EQ(warns.lines().size(), 1u);
  EXPECT_NE(warns.lines()[0].find("no HitPoints"), std::string::npos);
}

}  // namespace
