// The two views of the player's jet: the chase camera ("Main Camera", tagged
// "MainCamera", with the audio listener and the steering sway) on a tilted
// mount behind the jet, and the cockpit camera (tagged "cockpitcam") at the
// pilot's eye with the cockpit interior, off until the view switch turns it
// on, drawn over the chase view.
#pragma once
#include <glm/glm.hpp>

#include "content/aircraft/aircraft_builder.h"

namespace engine {
class Camera;
}

namespace content {

struct ChaseView {
  float mountPitch = 12.0f;              // degrees the mount looks down on the jet
  glm::vec3 offset{0.0f, 1.5f, -17.5f};  // from the mount: above and behind
  float fieldOfView = 60.0f;
};

struct FlightCameras {
  engine::Camera* chase = nullptr;
  engine::Camera* cockpit = nullptr;
};

// The cockpit camera alone, at the pilot's eye (the jet itself without a
// cockpit mount), off, with the interior shown while it is on.
engine::Camera& buildCockpitCamera(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts);

FlightCameras buildFlightCameras(engine::Scene& scene, engine::GameObject& jet, const AircraftParts& parts,
                                 const ChaseView& view = {});

}  // namespace content
