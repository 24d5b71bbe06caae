// An enemy gun that answers fire: its Turretfire stays off until the object
// it defends is first hit by the player (the object tagged "Player", or what
// carries it: a launcher without an owner reports its hierarchy's root);
// from then on it tracks the player and shoots back for as long as the object
// lives. A pilot who leaves the enemy alone is never fired on by it, and
// stray rounds of its own side do not wake it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class HitPoints;
class Turretfire;

class ReturnFire : public engine::Component {
 public:
  engine::Ref<HitPoints> defended;  // the object whose hits wake the gun
  engine::Ref<Turretfire> gun;      // disabled until then

 protected:
  void start() override;
  void update() override;

 private:
  bool hitByPlayer() const;

  int unhurt_ = 0;  // the defended object's hit points when first enabled
};

}  // namespace game
