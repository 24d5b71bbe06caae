/*
 * Drops bombs at irregular moments: a timer repeating every second schedules an attempt after a
 * random wait, and the attempt shoots only if a ray along the object's forward direction hits a
 * collider tagged ground.
 */
#include "game/aircraft/bombing.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kit/projectile_launcher.h"

namespace game {

void bombing::start() {
  if (!bbb) engine::log::warn("bombing on '", gameObject().name(), "' has no bomb launcher: it drops nothing");
  scheduleRepeating("startBombing", 0.0f, 1.0f, [this] { startBombing(); });
}

void bombing::startBombing() {
  const int wait = engine().random().range(0, 3);
  schedule("fir", static_cast<float>(wait), [this] { fir(); });
}

void bombing::fir() {
  auto* physics = engine().subsystem<engine::Physics>();
  if (!physics || !bbb) return;
  // The ray starts inside the aircraft: its own colliders are not the ground.
  const engine::GameObject* aircraft = &gameObject();
  while (const engine::GameObject* p = aircraft->parent()) aircraft = p;
  // The ray has no length limit, so distance to the ground does not matter; no hit, or one with
  // another tag, drops nothing.
  const auto hit = physics->raycast(transform().position(), transform().forward(), engine::Physics::kInfinity, aircraft);
  if (hit && hit->collider && hit->collider->gameObject().compareTag("ground")) bbb->shoot();
}

}  // namespace game
