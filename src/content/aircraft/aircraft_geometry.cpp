/*
 * Computes the aircraft's shapes from numbers in a spec. FuselageProfile::at is the single source
 * of the body's cross-section; loftFuselage samples it from tail to nose and joins neighbouring
 * rings into a skin. Flat surfaces start as 2D outlines, which horizontal or vertical then turns
 * into model space. outline and cutoutOutline take their hinge points from the same Cutout
 * methods, so a moving surface meets its notch exactly. camouflage works on vertex colours already
 * in the mesh, so it has to run after the parts are built and coloured.
 */
#include "content/aircraft/aircraft_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/mathf.h"

namespace content::geometry {
namespace {

constexpr int kRingSegments = 18;
constexpr float kSectionExponent = 2.6f;  // above 2: slightly boxy sections

float smooth01(float t) {
  t = engine::clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

// Eases between (s, value) keys.
template <std::size_t N>
float eased(float s, const std::array<float, N>& keys, const std::array<float, N>& values) {
  // Keys must ascend. Values outside the keys hold the first or last entry instead of
  // extrapolating.
  if (s <= keys[0]) return values[0];
  for (std::size_t i = 1; i < N; ++i)
    if (s <= keys[i]) {
      const float span = keys[i] - keys[i - 1];
      const float t = span > 0.0f ? (s - keys[i - 1]) / span : 1.0f;
      return values[i - 1] + (values[i] - values[i - 1]) * smooth01(t);
    }
  return values[N - 1];
}

// std::pow gives NaN for a negative base with a fractional exponent, so the power is taken of the
// magnitude and the sign put back.
float signedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

// Repeatable value from 0 to 1 for a lattice point: the unsigned arithmetic wraps by definition,
// and the low 16 bits are scaled by 65535.
float hash3(int x, int y, int z) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float valueNoise(const glm::vec3& p) {
  // floor, unlike a plain cast to int, rounds negative coordinates down, so t stays within 0 to 1
  // on both sides of the origin.
  const glm::vec3 f = glm::floor(p);
  const glm::vec3 t = p - f;
  const glm::vec3 u = t * t * (3.0f - 2.0f * t);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
  float c[2][2][2];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) c[i][j][k] = hash3(x + i, y + j, z + k);
  auto lerpf = [](float a, float b, float w) { return a + (b - a) * w; };
  const float x00 = lerpf(c[0][0][0], c[1][0][0], u.x), x10 = lerpf(c[0][1][0], c[1][1][0], u.x);
  const float x01 = lerpf(c[0][0][1], c[1][0][1], u.x), x11 = lerpf(c[0][1][1], c[1][1][1], u.x);
  return lerpf(lerpf(x00, x10, u.y), lerpf(x01, x11, u.y), u.z);
}

}  // namespace

// Solves the superellipse for height: centreY + top at x = 0, falling to centreY at the half width
// and staying there beyond it. It uses the same exponent as the rings in loftFuselage, so parts
// placed by it sit on the skin's curve.
float Section::topAt(float x) const {
  if (halfWidth <= 0.0f) return centreY;
  const float u = engine::clamp01(std::fabs(x) / halfWidth);
  return centreY + top * std::pow(1.0f - std::pow(u, kSectionExponent), 1.0f / kSectionExponent);
}

FuselageProfile::FuselageProfile(const AircraftSpec& spec) : spec_(spec) {}

float FuselageProfile::rearHalfWidth() const { return spec_.radius * (spec_.engines >= 2 ? 1.45f : 1.0f); }

// Repeats the nose clamp and the 0.045 offset of at(), so the cockpit sits where the spine peaks;
// change them together. With length 15 and noseLength 3.6, the nose starts at s = 0.76, the
// cockpit is at 0.715 and z is -7.5 + 10.725 = 3.225.
float FuselageProfile::cockpitZ() const {
  const float noseStart = 1.0f - engine::clamp(spec_.noseLength / spec_.length, 0.08f, 0.45f);
  return tailZ() + (noseStart - 0.045f) * spec_.length;
}

Section FuselageProfile::at(float s) const {
  const float r = spec_.radius;
  // The upper limit also keeps the keys below in order: at 0.45 the nose starts at 0.55, and the
  // fourth key is 0.43, just above 0.42.
  const float nf = engine::clamp(spec_.noseLength / spec_.length, 0.08f, 0.45f);
  const float noseStart = 1.0f - nf;
  const float cockpitS = noseStart - 0.045f;
  Section out;
  out.z = tailZ() + engine::clamp01(s) * spec_.length;
  const std::array<float, 5> keys{0.0f, 0.05f, 0.42f, noseStart - 0.12f, noseStart};
  const float wr = rearHalfWidth();
  out.halfWidth = eased(s, keys, std::array<float, 5>{0.9f * wr, wr, wr, 0.92f * r, 0.74f * r});
  out.top = eased(s, keys, std::array<float, 5>{0.66f * r, 0.86f * r, 0.98f * r, 1.0f * r, 0.76f * r});
  out.bottom = eased(s, keys, std::array<float, 5>{0.66f * r, 0.9f * r, 1.05f * r, 1.0f * r, 0.66f * r});
  // The spine rises towards the cockpit and falls away in front of it.
  const float spine = smooth01((s - 0.25f) / (cockpitS - 0.25f)) * (1.0f - smooth01((s - cockpitS) / 0.07f));
  out.top += 0.28f * r * spine;
  if (s > noseStart) {
    // An ogive: full at the nose's start, a sharp point at the tip.
    const float u = engine::clamp01((s - noseStart) / nf);
    // k is 1 at the nose's start, so the section joins the body without a step, and 0 at the tip,
    // where the ring shrinks to a point noseDroop below the centreline.
    const float k = std::pow(std::max(0.0f, 1.0f - std::pow(u, 1.7f)), 0.65f);
    out.halfWidth *= k;
    out.top *= k;
    out.bottom *= k;
    out.centreY = -spec_.noseDroop * u * u;
  }
  return out;
}

void loftFuselage(engine::MeshBuilder& mb, const FuselageProfile& profile, const AircraftSpec& spec,
                  const glm::mat4& at) {
  const float nf = engine::clamp(spec.noseLength / spec.length, 0.08f, 0.45f);
  const float noseStart = 1.0f - nf;
  std::vector<float> stations;
  for (int i = 0; i <= 26; ++i) stations.push_back(noseStart * static_cast<float>(i) / 26.0f);
  // Starts at 1 because the first loop already added the nose's start. The 0.8 power packs rings
  // towards the tip: the first step covers about 16% of the nose, the last about 8%.
  for (int i = 1; i <= 10; ++i) stations.push_back(noseStart + nf * std::pow(static_cast<float>(i) / 10.0f, 0.8f));

  auto ring = [&](const Section& sec) {
    std::vector<glm::vec3> pts;
    for (int j = 0; j < kRingSegments; ++j) {
      const float a = 2.0f * glm::pi<float>() * static_cast<float>(j) / kRingSegments;
      const float c = std::cos(a), sn = std::sin(a);
      // Raising cosine and sine to 2 / exponent puts each point on the superellipse that topAt
      // solves.
      const float e = 2.0f / kSectionExponent;
      pts.push_back({sec.halfWidth * signedPow(c, e), sec.centreY + (sn >= 0.0f ? sec.top : sec.bottom) * signedPow(sn, e),
                     sec.z});
    }
    return pts;
  };
  const float radomeFrom = 1.0f - nf * 0.3f;
  std::vector<glm::vec3> prev = ring(profile.at(stations[0]));
  for (std::size_t i = 1; i < stations.size(); ++i) {
    const Section sec = profile.at(stations[i]);
    const std::vector<glm::vec3> cur = ring(sec);
    // A band takes its colour from its front station. The accent is due from 70% of the nose, but
    // the band ending at 75% begins at about 66%, so the colour starts there.
    mb.color(stations[i] > radomeFrom ? spec.accentColor : spec.bodyColor);
    for (int j = 0; j < kRingSegments; ++j) {
      const auto j0 = static_cast<std::size_t>(j), j1 = static_cast<std::size_t>((j + 1) % kRingSegments);
      const glm::vec3 mid = (prev[j0] + prev[j1] + cur[j0] + cur[j1]) * 0.25f;
      // Points from the centreline to the middle of the quad with no z part, which gives a usable
      // outward direction even where the last ring collapses to a point.
      const glm::vec3 outward = mid - glm::vec3(0.0f, sec.centreY, mid.z);
      mb.quad(prev[j0], prev[j1], cur[j1], cur[j0], outward, at);
    }
    prev = cur;
  }
  // The rear bulkhead behind the nozzles.
  const Section tail = profile.at(0.0f);
  const std::vector<glm::vec3> back = ring(tail);
  const glm::vec3 centre{0.0f, tail.centreY, tail.z};
  mb.color(glm::vec4(0.12f, 0.12f, 0.13f, 1.0f));
  for (int j = 0; j < kRingSegments; ++j)
    mb.triangle(centre, back[static_cast<std::size_t>(j)], back[static_cast<std::size_t>((j + 1) % kRingSegments)],
                {0, 0, -1}, at);
}

// x is measured outwards and is positive on both sides; mirroring comes later. Unlike trailZ, this
// does not stop at the tip.
float Planform::leadZ(float x) const {
  return rootLeadZ - (x - rootX) * std::tan(sweep * engine::kDeg2Rad);
}

// Runs straight between the root's and the tip's trailing corners. With the default Planform these
// are at -1 and -1.3, so halfway out it gives -1.15 and the chord is 0.65. A zero span gives the
// root's value.
float Planform::trailZ(float x) const {
  const float t = span > 0.0f ? engine::clamp01((x - rootX) / span) : 0.0f;
  const float tipX = rootX + span;
  return engine::lerp(rootLeadZ - rootChord, leadZ(tipX) - tipChord, t);
}

// The hinge lies chordFraction of the local chord ahead of the trailing edge. With both structs'
// defaults, x is 0.5 and z is -1.15 + 0.25 * 0.65 = -0.9875.
glm::vec2 Cutout::hingeStart(const Planform& p) const {
  const float x = p.rootX + from * p.span;
  return {x, p.trailZ(x) + chordFraction * p.chord(x)};
}

glm::vec2 Cutout::hingeEnd(const Planform& p) const {
  const float x = p.rootX + to * p.span;
  return {x, p.trailZ(x) + chordFraction * p.chord(x)};
}

std::vector<glm::vec2> outline(const Planform& p, const std::vector<Cutout>& cutoutsIn, bool mirrored) {
  std::vector<Cutout> cutouts = cutoutsIn;
  // The outline walks the trailing edge from tip to root, so the outermost cut-out comes first.
  // Cut-outs must not overlap, or the outline would cross itself.
  std::sort(cutouts.begin(), cutouts.end(), [](const Cutout& a, const Cutout& b) { return a.from > b.from; });
  const float tipX = p.rootX + p.span;
  std::vector<glm::vec2> pts{{p.rootX, p.rootLeadZ}, {tipX, p.leadZ(tipX)}, {tipX, p.trailZ(tipX)}};
  for (const Cutout& c : cutouts) {
    const float x0 = p.rootX + c.from * p.span, x1 = p.rootX + c.to * p.span;
    pts.push_back({x1, p.trailZ(x1)});
    pts.push_back(c.hingeEnd(p));
    pts.push_back(c.hingeStart(p));
    pts.push_back({x0, p.trailZ(x0)});
  }
  pts.push_back({p.rootX, p.trailZ(p.rootX)});
  // Negating x also reverses the winding: clockwise in (x, z) for the right side, anticlockwise
  // for the left.
  if (mirrored)
    for (glm::vec2& v : pts) v.x = -v.x;
  return pts;
}

std::vector<glm::vec2> cutoutOutline(const Planform& p, const Cutout& c, bool mirrored) {
  const float x0 = p.rootX + c.from * p.span, x1 = p.rootX + c.to * p.span;
  std::vector<glm::vec2> pts{c.hingeStart(p), c.hingeEnd(p), {x1, p.trailZ(x1)}, {x0, p.trailZ(x0)}};
  if (mirrored)
    for (glm::vec2& v : pts) v.x = -v.x;
  return pts;
}

// The 90 degree turn about x sends outline y to +z and extrusion depth to -y. Roll follows, about
// the line x = 0, and a positive angle raises +x and lowers -x, so mirrored wings need opposite
// signs.
glm::mat4 horizontal(float y, float roll) {
  const glm::quat q = glm::angleAxis(roll * engine::kDeg2Rad, glm::vec3(0, 0, 1)) *
                      glm::angleAxis(90.0f * engine::kDeg2Rad, glm::vec3(1, 0, 0));
  return glm::translate(glm::mat4(1.0f), glm::vec3(0, y, 0)) * glm::mat4_cast(q);
}

glm::mat4 vertical() {
  // Columns: outline x -> up, outline y -> forward, extrusion depth -> x.
  return glm::mat4(glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1));
}

void camouflage(engine::Mesh& mesh, const glm::vec4& base, float strength, float scale) {
  // With no strength the underside is not lightened either.
  if (strength <= 0.0f || mesh.indices.size() < 3) return;
  const float inv = 1.0f / std::max(scale, 0.05f);
  const glm::vec4 dark{glm::vec3(base) * (1.0f - strength), base.a};
  const glm::vec4 belly{glm::mix(glm::vec3(base), glm::vec3(0.9f, 0.92f, 0.95f), 0.3f), base.a};
  const std::size_t count = mesh.vertices.size();
  auto valid = [&](std::size_t t) {
    return mesh.indices[t] < count && mesh.indices[t + 1] < count && mesh.indices[t + 2] < count;
  };
  // Every triangle's colour is chosen from the mesh as built, before any is painted.
  std::vector<glm::vec4> colours(mesh.indices.size() / 3);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (!valid(t)) continue;
    const engine::Vertex &a = mesh.vertices[mesh.indices[t]], &b = mesh.vertices[mesh.indices[t + 1]],
                         &c = mesh.vertices[mesh.indices[t + 2]];
    glm::vec4& colour = colours[t / 3];
    colour = a.color;
    // The comparison is exact, so accents and other colours are kept. Only the first corner is
    // tested, and its colour then goes to the whole triangle.
    if (a.color != base) continue;
    if (a.normal.y < -0.45f) {
      colour = belly;  // counter-shaded underside
    } else {
      const glm::vec3 p = (a.pos + b.pos + c.pos) / 3.0f * inv;
      // The weights add up to 1, so n stays within 0 to 1; the finer second layer roughens the
      // blotch edges.
      const float n = 0.65f * valueNoise(p) + 0.35f * valueNoise(p * 2.3f + glm::vec3(7.1f));
      if (n > 0.52f) colour = dark;
    }
  }
  // Triangles that share a corner (a flat quad's two halves) but came out in
  // different colours get a copy of it each.
  std::vector<bool> painted(count, false);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    if (!valid(t)) continue;
    const glm::vec4& colour = colours[t / 3];
    for (std::size_t k = t; k < t + 3; ++k) {
      const std::uint32_t i = mesh.indices[k];
      if (!painted[i]) {
        mesh.vertices[i].color = colour;
        painted[i] = true;
      } else if (mesh.vertices[i].color != colour) {
        // painted need not grow with the vertices: a copy's index goes only into the slot being
        // visited, so later triangles still refer to the original vertices.
        engine::Vertex copy = mesh.vertices[i];
        copy.color = colour;
        mesh.indices[k] = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(copy);
      }
    }
  }
}

}  // namespace content::geometry
