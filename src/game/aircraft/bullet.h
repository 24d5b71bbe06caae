// The impact behaviour of a projectile: a small explosion where it strikes,
// and the projectile is used up, except by an object tagged "arms", which it
// flies through. An object tagged "cub" is destroyed by the hit. Unhit, the
// projectile goes after 5 seconds. A projectile carrying it decides for
// itself, so the kit's own destruction on impact is turned off.
#pragma once
#include "engine/core/component.h"
#include "engine/core/prefab.h"

namespace game {

class Bullet : public engine::Component {
 public:
  static constexpr float kLifetime = 5.0f;
  static constexpr float kExplosionLifetime = 1.0f;

  engine::Prefab miniExplosion;  // spawned at the impact

 protected:
  void awake() override;
  void start() override;
  void onCollision(const engine::Collision& collision) override;
};

}  // namespace game
