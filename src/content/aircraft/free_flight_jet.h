// The player's jet of free flight, standing on its wheels at a runway's
// threshold: rigid body, a hull box tagged "Player" and a sphere tagged
// "Tires" on each wheel, the engine plumes and sounds, and the flight model
// (JetController) wired to the free-flight HUD. What happens when it meets
// the ground is the scene's choice (the range resets it, a mission damages it).
#pragma once
#include <glm/glm.hpp>

#include "content/aircraft/aircraft_builder.h"
#include "content/aircraft/aircraft_spec.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
}  // namespace engine

namespace game {
class JetController;
}

namespace content {

struct FlightHud;

// Values that make the jet feel right.
struct FlightTuning {
  float upperY = 1800.0f;    // ceiling
  float speedmax = 1400.0f;  // airspeed at full throttle; take-off above 400 after ~7 s at full power
  float startSpeed = 0.0f;
  float runwayStartZ = -1450.0f;  // where the jet lines up, near the runway's south end
};

struct FreeFlightJet {
  engine::GameObject* object = nullptr;
  game::JetController* controller = nullptr;
  AircraftParts parts;
  engine::ParticleSystem* plume = nullptr;   // null without an exhaust
  engine::ParticleSystem* plume2 = nullptr;  // second nozzle, when there is one
};

// Builds the jet at (0, wheels on the ground, tune.runwayStartZ) facing +z.
FreeFlightJet buildFreeFlightJet(engine::Scene& scene, const AircraftSpec& spec, const FlightHud& hud,
                                 const FlightTuning& tune);

// The free-flight controls on the controller object: the landing handlers
// (brakeLanding) behind the gear button and the held brake, and the
// keyboard's throttle (FlightKeys).
void wireFlightControls(engine::GameObject& controller, const FlightHud& hud);

}  // namespace content
