/*
 * Holds the table of ready-made aircraft and hands out one entry by number. An entry's position in
 * the table is its catalogue index, so reordering entries changes which aircraft a given number
 * builds. Entries name their fields, which must follow the declaration order in AircraftSpec, and
 * a field left out takes its default there: none sets noseDroop, so all use 0.15. aircraftSpec is
 * the way in from outside, and wheelDrop derives the gear's reach from the radius, so that it need
 * not be stored per entry.
 */
#include "content/aircraft/aircraft_spec.h"

#include <array>

#include "engine/core/log.h"

namespace content {
namespace {

// Fixes alpha at 1, so that table entries give only three numbers. Channels are fractions from 0
// to 1, not bytes.
glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

// The two canopy tints must stay above the table, because objects at namespace scope in one file
// are initialised in the order they are written and the entries copy these values. The same rule
// gives no order between files, so aircraftSpec should not be called while another file's globals
// are being initialised.
const glm::vec4 kGlass = rgb(0.24f, 0.34f, 0.44f);
// Shared by entries 1, 5 and 6, so changing it recolours all three canopies; the other eight
// entries use kGlass.
const glm::vec4 kGoldGlass = rgb(0.42f, 0.36f, 0.18f);

// The hangar's order. Silhouettes differ in wing plan, pitch surfaces, tails,
// engines and intakes; liveries in colour and camouflage.
const std::array<AircraftSpec, kAircraftCatalogueSize> kCatalogue{{
    // 0: twin-engine canard delta with a chin intake, grey camouflage.
    {.id = "canard-delta-twin", .length = 15.5f, .radius = 0.8f, .noseLength = 3.6f, .chinIntake = true,
     .wingSpan = 10.9f, .rootChord = 6.8f, .tipChord = 0.9f, .sweep = 52.0f, .wingZ = -1.6f, .wingY = -0.15f,
     .dihedral = -1.5f, .canards = true, .tailplanes = false, .tails = 1, .finHeight = 3.1f, .finCant = 0.0f,
     .engines = 2, .bodyColor = rgb(0.60f, 0.63f, 0.66f), .accentColor = rgb(0.32f, 0.34f, 0.37f),
     .canopyColor = kGlass, .camouflage = 0.2f, .camouflageScale = 1.7f},
    // 1: light single-engine fighter with tailplanes, belly intake, two-tone grey.
    {.id = "tailed-single", .length = 15.0f, .radius = 0.74f, .noseLength = 3.2f, .chinIntake = true,
     .wingSpan = 9.6f, .rootChord = 4.8f, .tipChord = 1.1f, .sweep = 40.0f, .wingZ = -0.7f, .wingY = -0.05f,
     .dihedral = 0.0f, .canards = false, .tailplanes = true, .tails = 1, .finHeight = 2.9f, .finCant = 0.0f,
     .engines = 1, .bodyColor = rgb(0.64f, 0.66f, 0.69f), .accentColor = rgb(0.36f, 0.38f, 0.42f),
     .canopyColor = kGoldGlass, .camouflage = 0.14f, .camouflageScale = 2.2f},
    // 2: twin-engine canard delta with side intakes, dark blue-grey.
    {.id = "canard-delta-side", .length = 15.3f, .radius = 0.78f, .noseLength = 3.4f, .chinIntake = false,
     .wingSpan = 10.8f, .rootChord = 6.4f, .tipChord = 1.0f, .sweep = 48.0f, .wingZ = -1.5f, .wingY = -0.1f,
     .dihedral = -1.0f, .canards = true, .tailplanes = false, .tails = 1, .finHeight = 3.0f, .finCant = 0.0f,
     .engines = 2, .bodyColor = rgb(0.40f, 0.44f, 0.50f), .accentColor = rgb(0.22f, 0.24f, 0.28f),
     .canopyColor = kGlass, .camouflage = 0.0f, .camouflageScale = 1.7f},
    // 3: single-engine tailless delta, pale grey-blue camouflage.
    {.id = "delta-single", .length = 14.4f, .radius = 0.72f, .noseLength = 3.8f, .chinIntake = false,
     .wingSpan = 9.1f, .rootChord = 7.4f, .tipChord = 0.6f, .sweep = 58.0f, .wingZ = -1.7f, .wingY = -0.1f,
     .dihedral = 0.0f, .canards = false, .tailplanes = false, .tails = 1, .finHeight = 3.1f, .finCant = 0.0f,
     .engines = 1, .bodyColor = rgb(0.58f, 0.62f, 0.66f), .accentColor = rgb(0.34f, 0.36f, 0.40f),
     .canopyColor = kGlass, .camouflage = 0.16f, .camouflageScale = 2.4f},
    // 4: big twin-engine, twin-tail fighter with tailplanes, grey.
    {.id = "twin-tail-heavy", .length = 19.4f, .radius = 0.86f, .noseLength = 3.9f, .chinIntake = false,
     .wingSpan = 13.0f, .rootChord = 6.2f, .tipChord = 1.6f, .sweep = 45.0f, .wingZ = -1.5f, .wingY = 0.2f,
     .dihedral = -1.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 3.3f, .finCant = 0.0f,
     .engines = 2, .bodyColor = rgb(0.55f, 0.58f, 0.62f), .accentColor = rgb(0.34f, 0.36f, 0.40f),
     .canopyColor = kGlass, .camouflage = 0.12f, .camouflageScale = 2.6f},
    // 5: single-engine stealth fighter, canted twin tails, radar grey.
    {.id = "stealth-single", .length = 15.7f, .radius = 0.96f, .noseLength = 3.6f, .chinIntake = false,
     .wingSpan = 10.7f, .rootChord = 5.6f, .tipChord = 1.6f, .sweep = 34.0f, .wingZ = -1.2f, .wingY = 0.0f,
     .dihedral = 0.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 2.3f, .finCant = 26.0f,
     .engines = 1, .bodyColor = rgb(0.44f, 0.46f, 0.48f), .accentColor = rgb(0.30f, 0.31f, 0.33f),
     .canopyColor = kGoldGlass, .camouflage = 0.0f, .camouflageScale = 2.0f},
    // 6: twin-engine stealth fighter, diamond wing, canted twin tails.
    {.id = "stealth-twin", .length = 18.9f, .radius = 0.9f, .noseLength = 3.9f, .chinIntake = false,
     .wingSpan = 13.6f, .rootChord = 7.6f, .tipChord = 1.3f, .sweep = 42.0f, .wingZ = -1.6f, .wingY = 0.1f,
     .dihedral = 0.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 2.6f, .finCant = 28.0f,
     .engines = 2, .bodyColor = rgb(0.48f, 0.50f, 0.52f), .accentColor = rgb(0.34f, 0.35f, 0.37f),
     .canopyColor = kGoldGlass, .camouflage = 0.05f, .camouflageScale = 3.0f},
    // 7: slim single-engine tailed delta, green and brown camouflage.
    {.id = "tailed-delta-slim", .length = 14.1f, .radius = 0.62f, .noseLength = 3.6f, .chinIntake = true,
     .wingSpan = 7.2f, .rootChord = 5.0f, .tipChord = 0.4f, .sweep = 57.0f, .wingZ = -1.5f, .wingY = 0.05f,
     .dihedral = -2.0f, .canards = false, .tailplanes = true, .tails = 1, .finHeight = 2.6f, .finCant = 0.0f,
     .engines = 1, .bodyColor = rgb(0.40f, 0.45f, 0.32f), .accentColor = rgb(0.30f, 0.24f, 0.16f),
     .canopyColor = kGlass, .camouflage = 0.3f, .camouflageScale = 1.8f},
    // 8: long twin-engine interceptor with boxy intakes and twin tails, steel.
    {.id = "interceptor", .length = 21.5f, .radius = 0.96f, .noseLength = 4.0f, .chinIntake = false,
     .wingSpan = 14.0f, .rootChord = 6.4f, .tipChord = 1.7f, .sweep = 40.0f, .wingZ = -2.6f, .wingY = 0.25f,
     .dihedral = -4.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 3.6f, .finCant = 8.0f,
     .engines = 2, .bodyColor = rgb(0.70f, 0.72f, 0.74f), .accentColor = rgb(0.26f, 0.28f, 0.30f),
     .canopyColor = kGlass, .camouflage = 0.0f, .camouflageScale = 2.0f},
    // 9: twin-engine, twin-tail fighter with tailplanes, blue-grey splinter.
    {.id = "twin-tail-agile", .length = 17.3f, .radius = 0.8f, .noseLength = 3.6f, .chinIntake = false,
     .wingSpan = 11.4f, .rootChord = 5.8f, .tipChord = 1.2f, .sweep = 42.0f, .wingZ = -1.4f, .wingY = 0.0f,
     .dihedral = 0.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 3.0f, .finCant = 6.0f,
     .engines = 2, .bodyColor = rgb(0.52f, 0.58f, 0.66f), .accentColor = rgb(0.28f, 0.32f, 0.38f),
     .canopyColor = kGlass, .camouflage = 0.26f, .camouflageScale = 1.5f},
    // 10: large twin-engine, twin-tail fighter, sky-blue camouflage.
    {.id = "twin-tail-large", .length = 21.9f, .radius = 0.92f, .noseLength = 4.1f, .chinIntake = false,
     .wingSpan = 15.3f, .rootChord = 7.0f, .tipChord = 1.4f, .sweep = 42.0f, .wingZ = -2.0f, .wingY = 0.0f,
     .dihedral = 0.0f, .canards = false, .tailplanes = true, .tails = 2, .finHeight = 3.5f, .finCant = 0.0f,
     .engines = 2, .bodyColor = rgb(0.60f, 0.67f, 0.74f), .accentColor = rgb(0.30f, 0.36f, 0.44f),
     .canopyColor = kGlass, .camouflage = 0.3f, .camouflageScale = 2.4f},
}};

}  // namespace

// Grows with the fuselage radius alone; length and wing height play no part. A radius of 0.8 gives
// 0.88 + 0.85 = 1.73, and across the catalogue the result runs from about 1.53 (radius 0.62) to
// 1.91 (radius 0.96). The result is a positive distance, so a model standing on its wheels has its
// origin this far above the ground.
float AircraftSpec::wheelDrop() const { return 1.1f * radius + 0.85f; }

// Returns a copy, so a caller can change the colours or sizes of its own spec without touching the
// table or aircraft built later.
AircraftSpec aircraftSpec(int catalogueIndex) {
  // The test is made on the signed value, before the cast below: -1 turned into a size_t would be
  // a huge index, and operator[] on std::array does not have to check its range. The size constant
  // also sets the array's length, so raising it without adding an entry leaves a default
  // AircraftSpec with an empty id at the end, while an extra entry without raising it fails to
  // compile.
  if (catalogueIndex < 0 || catalogueIndex >= kAircraftCatalogueSize) {
    // Logged before the index is replaced, so the message shows the number that was asked for.
    engine::log::warn("No aircraft number ", catalogueIndex, " in the catalogue; building number 0");
    catalogueIndex = 0;
  }
  // By now the index is within 0 to 10, whichever way the test went.
  return kCatalogue[static_cast<std::size_t>(catalogueIndex)];
}

}  // namespace content
