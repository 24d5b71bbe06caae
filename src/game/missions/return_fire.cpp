/*
 * Keeps a gun switched off until the defended object has lost points to the player. start() notes
 * the undamaged points, update() compares against them each frame, and after waking the gun the
 * component disables itself.
 */
#include "game/missions/return_fire.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/missions/hit_points.h"
#include "game/missions/turretfire.h"

namespace game {

void ReturnFire::start() {
  if (!defended || !gun) {
    engine::log::warn("ReturnFire on '", gameObject().name(), "': no ", defended ? "gun" : "HitPoints",
                      " to wake, it stays silent");
    setEnabled(false);
    return;
  }
  unhurt_ = defended->hitPoints;
  gun->setEnabled(false);
}

bool ReturnFire::hitByPlayer() const {
  const engine::GameObject* attacker = defended->lastAttacker.get();
  const engine::GameObject* player = scene().findWithTag("Player");
  return attacker && player && player->transform().isChildOf(attacker->transform());
}

void ReturnFire::update() {
  // Only the latest attacker is known, so damage from others leaves this waiting until a hit by
  // the player.
  if (!defended || !gun || defended->hitPoints >= unhurt_ || !hitByPlayer()) return;
  gun->setEnabled(true);
  setEnabled(false);  // awake for good
}

}  // namespace game
