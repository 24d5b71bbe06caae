/*
 * Stores the starting hit points once, then compares the current ones with three quarters of that
 * on every update.
 */
#include "game/hud/smoke_activator.h"

#include "engine/core/log.h"
#include "game/missions/hit_points.h"

namespace game {

void smokeActivator::start() {
  hitPoints_ = gameObject().getComponent<HitPoints>();
  if (!hitPoints_) {
    engine::log::warn("smokeActivator on '", gameObject().name(), "': no HitPoints on the object, no damage smoke");
    return;
  }
  temp = static_cast<float>(hitPoints_->hitPoints);
}

void smokeActivator::update() {
  if (!hitPoints_ || !DamageSmoke) return;
  // The comparison is strict: from 100, 75 shows nothing yet and 74 does.
  if (temp * 0.75f > static_cast<float>(hitPoints_->hitPoints)) DamageSmoke->setActive(true);
}

}  // namespace game
