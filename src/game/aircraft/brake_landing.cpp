/*
 * Passes brake and gear input on to the player's jet, looking it up on every call, so a press
 * without a tagged player or its JetController does nothing.
 */
#include "game/aircraft/brake_landing.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/aircraft/jet_controller.h"

namespace game {

JetController* brakeLanding::player() const {
  engine::GameObject* p = scene().findWithTag("Player");
  return p ? p->getComponent<JetController>() : nullptr;
}

void brakeLanding::StartBrake() {
  if (auto* jet = player()) jet->StartBrake();
}

void brakeLanding::StopBrake() {
  if (auto* jet = player()) jet->StopBrake();
}

void brakeLanding::LandingMechanism() {
  if (auto* jet = player()) jet->LandingMechanism();
}

}  // namespace game
