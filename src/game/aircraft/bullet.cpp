/*
 * Ends a projectile on its first effective contact or when its lifetime runs out, whichever comes
 * first.
 */
#include "game/aircraft/bullet.h"

#include "engine/core/collision.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "kit/projectile.h"

namespace game {

void Bullet::awake() {
  if (auto* projectile = gameObject().getComponent<kit::Projectile>()) projectile->settings.destroyOnImpact = false;
}

void Bullet::start() {
  schedule("destroy", kLifetime, [this] { scene().destroy(gameObject()); });
}

void Bullet::onCollision(const engine::Collision& collision) {
  if (gameObject().destroyPending()) return;  // already used up by an earlier contact
  engine::log::debug("collision");
  engine::GameObject* other = collision.other.get();
  // Leaves before the explosion and the destruction, so the projectile survives this contact and
  // can still hit something else.
  if (other && other->compareTag("arms")) return;

  // A collision reported without contact points puts the explosion at the projectile's own
  // position.
  const glm::vec3 point = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (engine::GameObject* explosion = miniExplosion.instantiate(scene(), point, transform().rotation()))
    scene().destroy(*explosion, kExplosionLifetime);
  if (other && other->compareTag("cub")) scene().destroy(*other);
  scene().destroy(gameObject());
}

}  // namespace game
