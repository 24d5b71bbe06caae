// An enemy's tail gun stays silent until the player's own fire hits the jet;
// hits from anyone else, or none, leave it asleep.
#include "game/missions/return_fire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene.h"
#include "game/missions/hit_points.h"
#include "game/missions/turretfire.h"
#include "support/engine_fixture.h"
#include "support/warn_capture.h"

namespace {

using engine::GameObject;

class ReturnFireTest : public testing_support::EngineFixture {
 protected:
  // The player's jet inside its carrier, a ground turret, and the enemy jet
  // with its hit points and its tail gun under ReturnFire.
  void build(bool withHitPoints = true) {
    load("s" + std::to_string(++scenes_), [this, withHitPoints](engine::Scene& s) {
      carrier = &s.createObject("carrier");
      player = &s.createObject("player", carrier);
      player->setTag("Player");
      turret = &s.createObject("turret");
      GameObject& enemy = s.createObject("enemy");
      enemy.setTag("EnemyJet");
      if (withHitPoints) hitPoints = &enemy.addComponent<game::HitPoints>();
      gun = &s.createObject("tail gun", &enemy).addComponent<game::Turretfire>();
      auto& wake = enemy.addComponent<game::ReturnFire>();
      if (withHitPoints) wake.defended = *hitPoints;
      wake.gun = *gun;
    });
    step();
  }

 public:  // the cases below name the attackers by member
  GameObject* carrier = nullptr;
  GameObject* player = nullptr;
  GameObject* turret = nullptr;
  game::HitPoints* hitPoints = nullptr;
  game::Turretfire* gun = nullptr;
  int scenes_ = 0;
};

TEST_F(ReturnFireTest, OnlyThePlayersHitsWakeTheGun) {
  struct Case {
    const char* who;
    GameObject* ReturnFireTest::*attacker;  // null member: not hit at all
    bool wakes;
  };
  for (const Case c : {Case{"nobody", nullptr, false}, Case{"a ground turret", &ReturnFireTest::turret, false},
                       Case{"the player's jet", &ReturnFireTest::player, true},
                       Case{"the player's carrier (a launcher without an owner)", &ReturnFireTest::carrier, true}}) {
    SCOPED_TRACE(c.who);
    build();
    EXPECT_FALSE(gun->enabled()) << "asleep from the start";
    if (c.attacker) hitPoints->applyDamage(5, this->*c.attacker);
    step(2);
    EXPECT_EQ(gun->enabled(), c.wakes);
  }
}

TEST_F(ReturnFireTest, AHitByAnotherFirstStillLetsThePlayersLaterHitWakeIt) {
  build();
  hitPoints->applyDamage(5, turret);
  step(2);
  EXPECT_FALSE(gun->enabled());
  hitPoints->applyDamage(5, player);
  step(2);
  EXPECT_TRUE(gun->enabled());
}

TEST_F(ReturnFireTest, WithoutHitPointsItSaysSoAndTheGunStaysAsItWas) {
  testing_support::WarnCapture warnings;
  build(false);
  step(5);
  EXPECT_TRUE(gun->enabled()) << "nothing to wait for: the gun is left alone";
  EXPECT_TRUE(std::any_of(warnings.lines().begin(), warnings.lines().end(),
                          [](const std::string& l) { return l.find("ReturnFire") != std::string::npos; }));
}

}  // namespace
