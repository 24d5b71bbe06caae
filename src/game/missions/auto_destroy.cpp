/*
 * Counts the remaining time down by frame and destroys the object below zero.
 */
#include "game/missions/auto_destroy.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace game {

void AutoDestroy::update() {
  // The field named time hides the inherited method, hence the qualified call.
  time -= Component::time().deltaTime;
  if (time < 0.0f) scene().destroy(gameObject());
}

}  // namespace game
