// Hit points of everything that can be destroyed: aircraft, enemy jets,
// ground targets. Projectiles reach it through kit::Damageable; the jet's own
// ground contact calls applyDamage directly. A kill spawns the death effect,
// and an enemy jet's kill pays 1000 cash and has the radio praise it.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "kit/damageable.h"

namespace game {

// Told of the kill before the object dies, when its object carries one.
// Nothing listens yet; a derived listener fills OnDead in.
class FlightOnDead : public engine::Component {
 public:
  virtual void OnDead(engine::GameObject* attacker);
};

class HitPoints : public engine::Component, public kit::Damageable {
 public:
  static constexpr int kEnemyJetKillCash = 1000;

  std::vector<engine::AudioClipPtr> hitSounds;  // one at random per hit; may be empty
  engine::Prefab deathEffect;                   // spawned where the object dies; optional
  int hitPoints = 100;                          // below 0: already finished
  engine::Ref<engine::GameObject> lastAttacker; // who dealt the last damage (none: not hit yet, or unknown)

  // Below 0 nothing happens (not even the sound); otherwise a hit sound, the
  // damage, and at 0 or less the death listener and die().
  void applyDamage(int amount, engine::GameObject* attacker) override;
  // Death effect, the enemy-jet reward, then the object is destroyed.
  void die();

 private:
  void playHitSound();
  void spawnDeathEffect();

  // Destruction waits for the frame's end; a second hit that brings the points
  // from 0 further down in the meantime must not kill (and pay) twice.
  bool dead_ = false;
};

}  // namespace game
