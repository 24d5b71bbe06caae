// Hands a built aircraft's moving parts to the flight model that drives them.
#pragma once
#include "content/aircraft/aircraft_builder.h"

namespace game {
class JetControls;
}

namespace content {

// Stabilisers, ailerons, rudders and the roll animator.
void wireControlSurfaces(game::JetControls& flight, const AircraftParts& parts);

}  // namespace content
