/*
 * Flips the engine state held in the slider's active flag and applies it to every part and the
 * flight model; a missing slider reads as off.
 */
#include "game/aircraft/engine_controller.h"

#include "game/aircraft/jet_controller.h"

namespace game {

void EngineController::Engine() {
  const engine::GameObject* throttle = slider.get();
  const bool on = !(throttle && throttle->activeSelf());
  for (const auto& part : {slider, Brake, EngineThrust, WingLine1, WingLine2})
    if (engine::GameObject* object = part.get()) object->setActive(on);
  if (JetController* flight = jc.get()) flight->setEnabled(on);
}

}  // namespace game
