// The selected weapon: found from the aircraft's launchers, fired by its own
// rules, switched in turn past any that are gone.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "kit/combat_fixture.h"
#include "kit/weapon_selector.h"

namespace {

using engine::GameObject;
using kit::ProjectileLauncher;
using kit::WeaponSelector;

// Builds a jet with three launchers as child objects and the selector on the jet itself, added
// once the launchers exist.
class WeaponSelectorTest : public combat_test::CombatFixture {
 protected:
  void SetUp() override {
    load("hangar", [&](engine::Scene& s) {
      GameObject& jet = s.createObject("jet");
      for (const char* name : {"gun", "rockets", "bombs"}) {
        auto& l = s.createObject(name, &jet).addComponent<ProjectileLauncher>();
        l.projectile = combat_test::bareShot();
        // No waiting time between shots, so a launch cannot be refused for coming too soon.
        l.fireInterval = 0.0f;
        launchers.push_back(&l);
      }
      selector = &jet.addComponent<WeaponSelector>();
    });
    step();
  }
  std::vector<ProjectileLauncher*> launchers;
  WeaponSelector* selector = nullptr;
};

TEST_F(WeaponSelectorTest, FiresOnlyTheSelectedLauncherAndSwitchesInTurn) {
  ASSERT_EQ(selector->weapons.size(), 3u);
  EXPECT_EQ(selector->currentLauncher(), launchers[0]);
  EXPECT_NE(selector->launchCurrent(), nullptr);
  // One shot is taken from the selected launcher's 100, while the next one keeps its full load.
  EXPECT_EQ(launchers[0]->ammunition, 99);
  EXPECT_EQ(launchers[1]->ammunition, 100);

  selector->switchToNext();
  EXPECT_EQ(selector->currentLauncher(), launchers[1]);
  // The last launcher goes while the middle one is selected, so the next switch has to skip it and
  // wrap to the first.
  scene().destroy(launchers[2]->gameObject());
  step();
  selector->switchToNext();
  EXPECT_EQ(selector->currentLauncher(), launchers[0]) << "the one that is gone is passed over";

  // An index beyond the three weapons must give null and fire nothing, and switching must lead
  // back to a usable launcher.
  selector->current = 7;  // a stored index out of range
  EXPECT_EQ(selector->currentLauncher(), nullptr);
  EXPECT_EQ(selector->launchCurrent(), nullptr);
  selector->switchToNext();
  EXPECT_EQ(selector->currentLauncher(), launchers[0]);
}

}  // namespace
