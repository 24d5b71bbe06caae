/*
 * Refreshes both texts from the jet each frame; speed is truncated and height rounded, so 99.7
 * reads 99 and 100.
 */
#include "game/hud/flight_readout.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/aircraft/jet_controller.h"

namespace game {

void FlightReadout::lateUpdate() {
  if (!jet) return;
  if (speed) speed->text = std::to_string(static_cast<int>(jet->sp)) + " KN";
  if (height) height->text = "ALT " + std::to_string(static_cast<int>(std::lround(jet->transform().position().y)));
}

}  // namespace game
