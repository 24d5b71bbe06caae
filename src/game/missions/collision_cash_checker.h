// A projectile's bonus for hitting an enemy jet: paid once, on its first
// contact with one, however many it touches afterwards.
#pragma once
#include "engine/core/component.h"

namespace game {

class CollisionCashChecker : public engine::Component {
 public:
  int Amount = 0;    // cash paid for the first enemy-jet contact
  bool chk = false;  // already paid

 protected:
  void onCollision(const engine::Collision& collision) override;
};

}  // namespace game
