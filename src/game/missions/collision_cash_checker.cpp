/*
 * Pays Amount on the first contact with an object tagged "EnemyJet", then sets chk so later
 * contacts return early.
 */
#include "game/missions/collision_cash_checker.h"

#include "game/missions/contact_tags.h"
#include "game/shell/cash.h"

namespace game {

void CollisionCashChecker::onCollision(const engine::Collision& collision) {
  if (chk || otherObjectTag(collision) != "EnemyJet") return;
  addCash(engine(), Amount);
  chk = true;
}

}  // namespace game
