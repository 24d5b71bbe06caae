// Builds an aircraft model from an AircraftSpec: flat-shaded meshes with
// vertex colours, the moving parts the flight model drives, the wheel clips
// and the roll animator.
//
// Hierarchy (names are the contract with the flight code; "?" = only on some
// aircraft):
//   <root>                      returned; the flight model moves and turns it
//     Model                     Animator: bools "Multiroling" / "MultirolingN"
//                               play a full roll right / left about the nose
//                               axis (1.2 s, looping while true; back to level
//                               when both are false)
//       Body                    fuselage, wings, fins, nozzles (static)
//       Stores                  missiles under the wings (static)
//       Canopy                  Animator: integer "CockpitDown" (1 closes it,
//                               0 opens it); hinged at its rear
//       CockpitCameraMount      the pilot's eye, looking forward
//       Stabilizers             pitch surfaces driven by local x: the canards,
//                               else the all-moving tailplanes, else the
//                               inboard elevons of a tailless delta
//       Stabilizers2 ?          the second of these when there are two
//       LeftAileron, RightAileron   driven by local x
//       Fin / Fin2 ?            vertical tails (twin tails are canted)
//         Rudder / Rudder2 ?    driven by local y
//       Exhaust, Exhaust2 ?     just behind the nozzle exits (unrotated: local
//                               -z points back along the jet)
//       LeftWingTip, RightWingTip   mounts for wing-tip trails
//       GunMuzzle, LeftPylon, RightPylon   weapon mounts (launcher muzzles)
//       LandingGear             active while the gear is down
//         FrontWheel, RightWheel, LeftWheel   each an Animation with one clip,
//                               "FrontWheel" / "Rightwheel" / "LeftWheel":
//                               played forward it retracts the wheel into the
//                               fuselage in 1 s; normalised time 1 with speed
//                               -1 extends it again
//
// Surfaces whose rest rotation is (0, 180, 0) (canards and ailerons) are built
// facing backwards, so the angles the flight model writes move them the way
// a real aircraft's would.
#pragma once
#include <string>

#include "content/aircraft/aircraft_spec.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"

namespace engine {
class BoxCollider;
}

namespace content {

engine::GameObject& buildAircraft(engine::Scene& scene, const AircraftSpec& spec,
                                  engine::GameObject* parent = nullptr);

// The named parts of a built aircraft (null when this aircraft has none).
struct AircraftParts {
  engine::GameObject* model = nullptr;
  engine::GameObject* canopy = nullptr;
  engine::GameObject* cockpitCameraMount = nullptr;
  engine::GameObject* stabilizers = nullptr;
  engine::GameObject* stabilizers2 = nullptr;
  engine::GameObject* leftAileron = nullptr;
  engine::GameObject* rightAileron = nullptr;
  engine::GameObject* rudder = nullptr;
  engine::GameObject* rudder2 = nullptr;
  engine::GameObject* exhaust = nullptr;
  engine::GameObject* exhaust2 = nullptr;
  engine::GameObject* landingGear = nullptr;
  engine::GameObject* frontWheel = nullptr;
  engine::GameObject* rightWheel = nullptr;
  engine::GameObject* leftWheel = nullptr;
  engine::GameObject* leftWingTip = nullptr;
  engine::GameObject* rightWingTip = nullptr;
  engine::GameObject* gunMuzzle = nullptr;
  engine::GameObject* leftPylon = nullptr;
  engine::GameObject* rightPylon = nullptr;
};
AircraftParts aircraftParts(engine::GameObject& aircraft);

// The meshes of `root` and its active descendants as they stand now, merged
// into one mesh in root's space (one draw instead of one per part, for an
// aircraft whose parts no longer move on their own, or for its wreck).
engine::MeshPtr bakedMesh(engine::GameObject& root, const std::string& name);

// A box collider on the aircraft round its meshes as they stand, measured in
// its own space (build it at the origin, unturned, before placing it).
engine::BoxCollider& addHullCollider(engine::GameObject& aircraft);

// The first descendant (depth first, inactive ones included) with this name.
engine::GameObject* findPart(engine::GameObject& root, const std::string& name);

}  // namespace content
