/*
 * Passes a built aircraft's moving parts to the flight model, nulls included where the aircraft
 * lacks a part.
 */
#include "content/aircraft/control_surfaces.h"

#include "engine/anim/animator.h"
#include "game/aircraft/jet_controls.h"

namespace content {

void wireControlSurfaces(game::JetControls& flight, const AircraftParts& parts) {
  flight.stablizers = parts.stabilizers;
  flight.stablizers1 = parts.stabilizers2;
  // Without a model, F16 keeps whatever it held before.
  if (parts.model) flight.F16 = parts.model->getComponent<engine::Animator>();
  flight.LeftAlliron = parts.leftAileron;
  flight.RightAlliron = parts.rightAileron;
  flight.Radr = parts.rudder;
  flight.Radr2 = parts.rudder2;
}

}  // namespace content
