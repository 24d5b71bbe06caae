// The launcher's firing rules: interval, ammunition, reload, muzzles, no template.
#include <gtest/gtest.h>

#include "kit/combat_fixture.h"
#include "kit/projectile_launcher.h"
#include "support/log_capture.h"

namespace {

using engine::GameObject;
using kit::ProjectileLauncher;

// Frame times that add up exactly, so "exactly the interval" is exact.
constexpr float kExactDt = 0.125f;

class LauncherTest : public combat_test::CombatFixture {
 protected:
  ProjectileLauncher& launcher(int ammo = 10) {
    ProjectileLauncher* l = nullptr;
    load("range", [&](engine::Scene& s) {
      GameObject& o = s.createObject("Gun");
      l = &o.addComponent<ProjectileLauncher>();
      l->projectile = combat_test::bareShot();
      l->ammunition = ammo;
      l->maxAmmunition = ammo;
    });
    step(1, kExactDt);
    return *l;
  }
};

TEST_F(LauncherTest, AShotAtExactlyTheIntervalIsRefused) {
  auto& l = launcher();
  l.fireInterval = 0.25f;
  ASSERT_NE(l.shoot(), nullptr);
  step(2, kExactDt);
  EXPECT_EQ(l.shoot(), nullptr) << "0.25 s after the last shot is not more than the interval";
  step(1, kExactDt);
  EXPECT_NE(l.shoot(), nullptr);
  EXPECT_EQ(l.ammunition, 8);
}

}  // namespace
