// The chosen aircraft in a mission: the stored entry wakes before anyone looks
// for the player; a stored value naming no aircraft flies entry 0.
#include "game/hangar/heliselector.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

// Looks for the player when first enabled, as the mission's components do.
struct FindsPlayer : engine::Component {
  // Stays empty if no player was active when start ran, which then fails the name comparison in
  // the tests.
  std::string found;
  void start() override {
    if (GameObject* p = scene().findWithTag("Player")) found = p->name();
  }
};

class HeliselectorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override { prefs = &eng().adoptSubsystem(engine::PrefsStore::open(":memory:")); }

  // Loads a fresh mission-like scene under a new name, so the stored choice is read again on every
  // call, and returns the name of the jet the finder saw.
  std::string flown() {
    FindsPlayer* finder = nullptr;
    load("Scene" + std::to_string(++scenes_), [&](engine::Scene& s) {
      // The finder is created ahead of the selector, so a selector that relied on being created
      // first would leave `found` empty.
      finder = &s.createObject("hud").addComponent<FindsPlayer>();
      auto& selector = s.createObject("selector").addComponent<game::heliselector>();
      for (int k = 0; k < game::keys::kAircraftCount; ++k) {
        GameObject& jet = s.createObject("jet" + std::to_string(k));
        jet.setTag("Player");
        // Every jet has the Player tag but starts switched off, so which one is found depends only
        // on which one the selector wakes.
        jet.setActive(false);
        selector.helis.emplace_back(jet);
      }
    });
    step();
    int active = 0;
    for (GameObject* jet : scene().findAllWithTag("Player")) active += jet->activeInHierarchy();
    EXPECT_EQ(active, 1);
    return finder->found;
  }

  engine::PrefsStore* prefs = nullptr;
  int scenes_ = 0;
};

TEST_F(HeliselectorTest, TheStoredChoiceFliesAndAFreshInstallFliesTheFirst) {
  EXPECT_EQ(flown(), "jet0");
  prefs->setInt(game::keys::kChosenAircraft, 7);
  EXPECT_EQ(flown(), "jet7");
}

TEST_F(HeliselectorTest, AStoredValueNamingNoAircraftFliesTheFirstAndSaysSo) {
  // One below the range, the first index past the last aircraft, and one far beyond it.
  for (const int stored : {-1, 11, 99}) {
    // Made anew in each pass, so the count of 1 belongs to this value alone.
    testing_support::WarnCapture warnings;
    prefs->setInt(game::keys::kChosenAircraft, stored);
    EXPECT_EQ(flown(), "jet0") << stored;
    EXPECT_EQ(warnings.lines().size(), 1u) << stored;
  }
}

}  // namespace
