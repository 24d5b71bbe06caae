// The player's jet of the first campaign's framed flight: an aircraft of the
// catalogue inside its carrier, tagged "Player", with a hull that turret
// sights and enemy missiles find, hit points and a wreck, damage smoke,
// flares, the weave (JetController1) in its box, the engine's sound, the gun
// and seeking missiles, and its own chase and cockpit cameras.
#pragma once
#include "content/aircraft/aircraft_builder.h"
#include "content/aircraft/aircraft_spec.h"
#include "content/combat/combat_looks.h"
#include "content/combat/weapons.h"
#include "content/hud/flight_cameras.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct FramedJetTuning {
  float carrierSpeed = 70.0f;  // units/s: the wreck keeps it
  float boxX = 24.0f;          // the weave's half box in the carrier's space
  float boxY = 12.0f;
  int hitPoints = 800;
  ChaseView view{.mountPitch = 8.0f, .offset = {0, 2.5f, -19.0f}, .fieldOfView = 62};
};

struct FramedJet {
  engine::GameObject* jet = nullptr;
  AircraftParts parts;
  PlayerWeapons weapons;
  FlightCameras cameras;
};

FramedJet buildFramedJet(engine::Scene& scene, const CombatLooksPtr& looks, engine::GameObject& carrier,
                         const AircraftSpec& spec, const FramedJetTuning& tuning = {});

}  // namespace content
