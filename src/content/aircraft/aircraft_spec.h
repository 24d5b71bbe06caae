// The shape and livery of one procedurally built aircraft, and the specs of
// the hangar's eleven catalogue entries. Lengths are world units (metres);
// the model's nose points along +z, +y is up, +x is the right wing.
#pragma once
#include <glm/glm.hpp>
#include <string>

namespace content {

struct AircraftSpec {
  std::string id;  // short descriptive name, used for object and mesh names

  // Fuselage.
  float length = 15.0f;      // nose tip to nozzle exit
  float radius = 0.8f;       // half width of the fuselage at its widest (per engine for two)
  float noseLength = 3.6f;   // the tapering radome and forward fuselage
  float noseDroop = 0.15f;   // how far the nose tip sits below the centreline
  bool chinIntake = true;    // one intake under the cockpit; otherwise one on each side

  // Main wing (one side is mirrored to make the other).
  float wingSpan = 10.5f;    // tip to tip
  float rootChord = 6.5f;
  float tipChord = 0.9f;
  float sweep = 52.0f;       // leading-edge sweep in degrees
  float wingZ = -1.2f;       // z of the root chord's midpoint
  float wingY = -0.15f;      // height of the wing plane (negative: low wing)
  float dihedral = -2.0f;    // degrees; negative is anhedral

  // Pitch surfaces: all-moving canards ahead of the wing, tailplanes behind it,
  // or neither (a tailless delta pitches with its inboard elevons).
  bool canards = true;
  bool tailplanes = false;

  // Vertical tails: one on the centreline, or two canted outwards.
  int tails = 1;
  float finHeight = 3.0f;
  float finCant = 0.0f;      // degrees outward from vertical (twin tails)

  int engines = 2;           // one or two nozzles

  // Livery. Camouflage darkens blotches of the body colour by this fraction
  // (0: plain); the accent marks the radome, fin tips and intake lips.
  glm::vec4 bodyColor{0.62f, 0.65f, 0.68f, 1.0f};
  glm::vec4 accentColor{0.25f, 0.27f, 0.30f, 1.0f};
  glm::vec4 canopyColor{0.20f, 0.28f, 0.36f, 1.0f};
  float camouflage = 0.0f;
  float camouflageScale = 1.6f;  // blotch size in metres

  // How far the wheel bottoms hang below the model's origin with the gear down.
  float wheelDrop() const;
};

// The hangar's catalogue order (0..10); an index outside it logs a line and
// gives entry 0.
inline constexpr int kAircraftCatalogueSize = 11;
AircraftSpec aircraftSpec(int catalogueIndex);

}  // namespace content
