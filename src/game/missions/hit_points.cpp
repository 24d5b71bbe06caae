/*
 * Turns damage into at most one death. applyDamage lowers the points and, once they reach 0 or
 * less, tells the listener and calls die, which spawns the effect, pays for an enemy jet and asks
 * the scene to destroy the object. Both methods test dead_ first.
 */
#include "game/missions/hit_points.h"

#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/missions/command_sounds.h"
#include "game/shell/cash.h"
#include "kit/sound_volume.h"

namespace game {

void FlightOnDead::OnDead(engine::GameObject*) {}

void HitPoints::applyDamage(int amount, engine::GameObject* attacker) {
  if (hitPoints < 0 || dead_) return;
  playHitSound();
  lastAttacker = attacker;
  // Worked out in 64 bits because a negative amount raises the points: 2147483647 less -10 would
  // overflow an int, so it is capped at the maximum.
  const std::int64_t left = std::int64_t{hitPoints} - amount;
  hitPoints = static_cast<int>(left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : left);
  if (hitPoints > 0) return;
  if (auto* listener = gameObject().getComponent<FlightOnDead>()) listener->OnDead(attacker);
  die();
}

void HitPoints::die() {
  if (dead_) return;
  dead_ = true;
  spawnDeathEffect();
  if (gameObject().compareTag("EnemyJet")) {
    const bool niceShot = engine().random().range(0, 2) == 1;
    addCash(engine(), kEnemyJetKillCash);
    if (CommandSounds* radio = CommandSounds::find(scene())) {
      if (niceShot)
        radio->NicShot();
      else
        radio->TargetDestroyed();
    }
  }
  scene().destroy(gameObject());
}

void HitPoints::playHitSound() { kit::playOneOfAt(engine(), hitSounds, transform().position()); }

void HitPoints::spawnDeathEffect() {
  engine::GameObject* effect = deathEffect.instantiate(scene(), transform().position(), transform().rotation());
  if (!effect) return;
  // The effect takes over the object's velocity, but only when both have a rigidbody.
  auto* body = gameObject().getComponent<engine::Rigidbody>();
  auto* effectBody = effect->getComponent<engine::Rigidbody>();
  if (body && effectBody) effectBody->setVelocity(body->velocity());
}

}  // namespace game
