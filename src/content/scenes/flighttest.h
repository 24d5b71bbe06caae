// "flighttest": the free-flight test range. Terrain, sky and fog, an airfield
// with a long runway, the player's jet on the runway with its HUD, the chase
// and cockpit cameras, the crosshair, and a controller with the view switch.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kFlightTestScene = "flighttest";

// Values that make the jet feel right on this range.
struct FlightTuning {
  float upperY = 1800.0f;   // ceiling
  float speedmax = 1400.0f;  // airspeed at full throttle; take-off above 400 after ~7 s at full power
  float startSpeed = 0.0f;
  float runwayStartZ = -1450.0f;  // where the jet lines up, near the runway's south end
};

void buildFlightTest(engine::Scene& scene);

}  // namespace content
