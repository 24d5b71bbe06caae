// Shapes of the aircraft builder, in model space (nose along +z, +y up):
// the fuselage profile and loft, wing-like planforms with cut-outs for the
// moving surfaces, and the camouflage pass.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "content/aircraft/aircraft_spec.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace content::geometry {

// The fuselage cross-section at one station.
struct Section {
  float z = 0.0f;
  float halfWidth = 0.0f;
  float top = 0.0f;     // height of the upper surface above centreY
  float bottom = 0.0f;  // depth of the lower surface below centreY
  float centreY = 0.0f;

  // Height of the upper surface at x across the section.
  float topAt(float x) const;
};

class FuselageProfile {
 public:
  explicit FuselageProfile(const AircraftSpec& spec);
  // s runs from 0 at the nozzle exit to 1 at the nose tip.
  Section at(float s) const;
  Section atZ(float z) const { return at((z - tailZ()) / spec_.length); }
  float tailZ() const { return -0.5f * spec_.length; }
  float noseZ() const { return 0.5f * spec_.length; }
  float rearHalfWidth() const;  // the engine bay's half width
  float cockpitZ() const;

 private:
  AircraftSpec spec_;
};

// Lofts the fuselage skin; triangles near the nose take the accent colour.
void loftFuselage(engine::MeshBuilder& mb, const FuselageProfile& profile, const AircraftSpec& spec,
                  const glm::mat4& at);

// A trapezoid planform seen from above (x outwards from the root, z forward).
struct Planform {
  float rootX = 0.0f;
  float span = 1.0f;      // root to tip along x
  float rootLeadZ = 0.0f;
  float rootChord = 1.0f;
  float tipChord = 0.3f;
  float sweep = 45.0f;    // leading edge, degrees

  float leadZ(float x) const;
  float trailZ(float x) const;
  float chord(float x) const { return leadZ(x) - trailZ(x); }
};

// A moving surface cut out of the trailing edge, between two fractions of the span.
struct Cutout {
  float from = 0.5f, to = 0.9f;  // fractions of the span
  float chordFraction = 0.25f;

  // The hinge line's ends (x, z) on the planform.
  glm::vec2 hingeStart(const Planform& p) const;
  glm::vec2 hingeEnd(const Planform& p) const;
};

// The planform's outline in (x, z) with the cut-outs notched out of its
// trailing edge; mirrored (x negated) for the left side.
std::vector<glm::vec2> outline(const Planform& p, const std::vector<Cutout>& cutouts, bool mirrored);
// The surface filling one cut-out, in (x, z).
std::vector<glm::vec2> cutoutOutline(const Planform& p, const Cutout& c, bool mirrored);

// Maps an (x, z) outline extruded by MeshBuilder to a horizontal slab at
// height y, tilted by `roll` degrees about z (dihedral).
glm::mat4 horizontal(float y, float roll = 0.0f);
// Maps an outline of (height, z), such as a fin's Planform, to a vertical
// slab (thickness along x).
glm::mat4 vertical();

// Darkens blotches of the given colour across the mesh, and lightens its
// underside, triangle by triangle.
void camouflage(engine::Mesh& mesh, const glm::vec4& base, float strength, float scale);

}  // namespace content::geometry
