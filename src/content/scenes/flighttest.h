// "flighttest": the free-flight test range. Terrain, sky and fog, an airfield
// with a long runway, the player's jet on the runway with its HUD, the chase
// and cockpit cameras, the crosshair, and a controller with the view switch.
#pragma once
#include "content/aircraft/free_flight_jet.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kFlightTestScene = "flighttest";

void buildFlightTest(engine::Scene& scene);
// The CPU-only part of its build (the ground's heights and meshes, the HUD's sprites, the
// jet's sounds), kept for the build to find; see prepareScene.
void prepareFlightTest();

}  // namespace content
