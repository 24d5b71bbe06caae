// What a projectile strikes: anything that can take damage. The game's
// hit-point holder is one; the kit's launchers and projectiles know only this
// face of it, found on the object hit or the nearest of its parents.
#pragma once

namespace engine {
class GameObject;
}

namespace kit {

class Damageable {
 public:
  virtual ~Damageable() = default;
  // attacker: the object that fired (may be null or already gone).
  virtual void applyDamage(int amount, engine::GameObject* attacker) = 0;
};

}  // namespace kit
