/*
 * Turns an aircraft spec into a tree of scene objects with meshes, animators and mount points. The
 * spec is first clamped to buildable values, then one Assembler works out the wing's shape and
 * hangs the parts under a Model node, each moving part on a node placed at its hinge. Shapes are
 * mostly laid out in model space and carried into their node by its inverse matrix. Finished parts
 * are found again by node name, so the names used while building and those in the lookup must stay
 * equal. Two further functions work on a finished tree: one merges its meshes, the other fits a
 * box around it.
 */
#include "content/aircraft/aircraft_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/aircraft/aircraft_animation.h"
#include "content/aircraft/aircraft_geometry.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace content {

using engine::GameObject;
using engine::MeshBuilder;
using engine::trs;
using geometry::Cutout;
using geometry::FuselageProfile;
using geometry::Planform;

namespace {

// A half turn for a node's rest pose. The mesh is carried into the node by the inverse matrix, so
// the part looks the same; only the node's own x and z axes point the other way.
const glm::vec3 kFacingBack{0.0f, 180.0f, 0.0f};
const glm::vec4 kMetal{0.30f, 0.29f, 0.28f, 1.0f};
const glm::vec4 kSoot{0.07f, 0.06f, 0.06f, 1.0f};
const glm::vec4 kRubber{0.08f, 0.08f, 0.08f, 1.0f};
const glm::vec4 kStrut{0.55f, 0.56f, 0.58f, 1.0f};
const glm::vec4 kStores{0.86f, 0.87f, 0.85f, 1.0f};

// Keeps a spec buildable; each value changed gets one warning.
AircraftSpec sane(const AircraftSpec& in) {
  AircraftSpec s = in;
  auto fix = [&](const char* field, float& v, float lo, float hi) {
    if (std::isfinite(v) && v >= lo && v <= hi) return;
    const float was = v;
    // NaN and both infinities go to the lower bound, plus infinity included; only finite values
    // are clamped to the nearer end.
    v = std::isfinite(v) ? engine::clamp(v, lo, hi) : lo;
    engine::log::warn("Aircraft '", in.id, "': ", field, " = ", was, " is out of range; using ", v);
  };
  auto fixCount = [&](const char* field, int& v) {
    if (v == 1 || v == 2) return;
    // 0 and negative counts become 1, while 3 and above become 2.
    engine::log::warn("Aircraft '", in.id, "': ", field, " = ", v, " (one or two); using ", v < 1 ? 1 : 2);
    v = v < 1 ? 1 : 2;
  };
  // The order matters, because later limits use values already fixed: length comes first, radius
  // before noseDroop, wingSpan and wingY, and rootChord before tipChord. With length 10 the radius
  // may reach 1.2, and at that radius the span must be at least 2 * 1.2 + 0.5 = 2.9.
  fix("length", s.length, 4.0f, 40.0f);
  fix("radius", s.radius, 0.2f, s.length * 0.12f);
  fix("noseLength", s.noseLength, s.length * 0.08f, s.length * 0.45f);
  fix("noseDroop", s.noseDroop, -s.radius, s.radius);
  fix("wingSpan", s.wingSpan, 2.0f * s.radius + 0.5f, 40.0f);
  fix("rootChord", s.rootChord, 0.5f, s.length * 0.7f);
  fix("tipChord", s.tipChord, 0.1f, s.rootChord);
  fix("sweep", s.sweep, -10.0f, 75.0f);
  fix("wingZ", s.wingZ, -0.4f * s.length, 0.3f * s.length);
  fix("wingY", s.wingY, -s.radius, s.radius);
  fix("dihedral", s.dihedral, -15.0f, 15.0f);
  fix("finHeight", s.finHeight, 0.3f, 0.5f * s.length);
  fix("finCant", s.finCant, 0.0f, 45.0f);
  fix("camouflage", s.camouflage, 0.0f, 1.0f);
  fix("camouflageScale", s.camouflageScale, 0.05f, 50.0f);
  fixCount("engines", s.engines);
  fixCount("tails", s.tails);
  // The id names the root object and begins the mesh names.
  if (s.id.empty()) s.id = "Aircraft";
  return s;
}

// Holds the state of one build: the Model node, the half wing, its cut-outs and the count of pitch
// surfaces. The count is not reset, so each aircraft needs a fresh Assembler. Parts share one
// white material and differ by the colours given to the mesh builder.
class Assembler {
 public:
  Assembler(engine::Scene& scene, const AircraftSpec& spec)
      : scene_(scene), spec_(spec), profile_(spec),
        material_(engine::makeMaterial(glm::vec4(1.0f), engine::Shading::Lit, true)) {}

  // A child node posed in its parent's space; `model` is the parent's model-space matrix.
  struct Node {
    GameObject* object;
    glm::mat4 model;    // node space -> model space
    glm::mat4 toLocal;  // model space -> node space
  };
  Node node(const std::string& name, const Node& parent, const glm::vec3& position,
            const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& o = scene_.createObject(name, parent.object);
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles(euler);
    // The matrix is computed here instead of being read from the transform, so it stays relative
    // to the aircraft wherever that stands. Position and angles must be the same ones the
    // transform received above, or the meshes would drift off their nodes.
    const glm::mat4 m = parent.model * trs(position, euler);
    return {&o, m, glm::inverse(m)};
  }

  // Builds the mesh, camouflages its body-coloured faces and puts it on the node.
  void finish(const Node& n, const MeshBuilder& mb, const std::string& what) {
    // With no vertices the node stays, but gets no renderer.
    if (mb.vertexCount() == 0) return;
    auto mesh = mb.build(spec_.id + " " + what);
    geometry::camouflage(*mesh, spec_.bodyColor, spec_.camouflage, spec_.camouflageScale);
    n.object->addComponent<engine::MeshRenderer>(std::move(mesh), material_);
  }

  GameObject& build(GameObject* parent) {
    GameObject& root = scene_.createObject(spec_.id, parent);
    // Identity makes the root's own frame the model space, whatever parent the root is placed
    // under.
    const Node rootNode{&root, glm::mat4(1.0f), glm::mat4(1.0f)};
    // The roll animator sits on Model, so a roll turns the parts below it while the root keeps its
    // attitude.
    model_ = node("Model", rootNode, glm::vec3(0.0f));
    model_.object->addComponent<engine::Animator>().setController(rollController());

    // The planform describes one side only: it starts on the centreline and spans half the full
    // width. Its root chord is centred on wingZ, so wingZ -1 with a root chord of 6 puts the
    // leading edge at z = 2.
    wing_.rootX = 0.0f;
    wing_.span = 0.5f * spec_.wingSpan;
    wing_.rootChord = spec_.rootChord;
    wing_.tipChord = spec_.tipChord;
    wing_.sweep = spec_.sweep;
    wing_.rootLeadZ = spec_.wingZ + 0.5f * spec_.rootChord;
    aileron_ = {0.58f, 0.93f, 0.25f};
    // The elevon starts 0.12 outside the rear fuselage: a half width of 0.6 on a half span of 5
    // gives 0.72 / 5 = 0.144. The cap of 0.45 keeps the start below the end at 0.54, which in turn
    // lies inboard of the aileron's start at 0.58.
    const float elevonFrom = std::min(0.45f, (profile_.rearHalfWidth() + 0.12f) / wing_.span);
    elevon_ = {elevonFrom, 0.54f, 0.25f};
    tailless_ = !spec_.tailplanes;

    // These steps read model_, wing_, the cut-outs and tailless_, so those must be filled by now.
    body();
    controlSurfaces();
    fins();
    canopyAndCockpit();
    gear();
    storesAndMounts();
    return root;
  }

 private:
  // The absolute value makes both wings rise alike: 5 degrees of dihedral at x = 4 or -4 adds
  // about 0.35 to wingY.
  float wingHeightAt(float x) const {
    return spec_.wingY + std::fabs(x) * std::tan(spec_.dihedral * engine::kDeg2Rad);
  }

  void body() {
    const Node b = node("Body", model_, glm::vec3(0.0f));
    MeshBuilder mb;
    geometry::loftFuselage(mb, profile_, spec_, b.toLocal);

    // Wings, with the moving surfaces cut out of their trailing edges.
    std::vector<Cutout> cuts{aileron_};
    // Cut the elevon gap only for a tailless aircraft, the same condition under which
    // controlSurfaces() builds the elevons; otherwise the wing would keep an open notch.
    if (tailless_) cuts.push_back(elevon_);
    mb.color(spec_.bodyColor);
    // Mirroring the outline does not mirror the tilt, so the dihedral changes sign with the side.
    for (const float side : {1.0f, -1.0f})
      mb.extrude(geometry::outline(wing_, cuts, side < 0.0f), 0.14f,
                 b.toLocal * geometry::horizontal(spec_.wingY, side * spec_.dihedral));

    // Intakes: one under the chin, or one on each side of the fuselage.
    const float r = spec_.radius;
    const float zi = profile_.cockpitZ() - 0.22f * spec_.length;
    const geometry::Section si = profile_.atZ(zi);
    const float intakeLength = 0.2f * spec_.length;
    if (spec_.chinIntake) {
      const glm::vec3 size{1.2f * si.halfWidth, 0.8f * r, intakeLength};
      // The box's top lies at 0.55 of the way from the section's centre to its belly, so the
      // intake is sunk into the hull and leaves no gap.
      const glm::vec3 c{0.0f, si.centreY - 0.55f * si.bottom - 0.5f * size.y, zi};
      mb.color(spec_.bodyColor).box(size, b.toLocal * trs(c));
      mb.color(kSoot).box({size.x * 0.86f, size.y * 0.8f, 0.05f}, b.toLocal * trs(c + glm::vec3(0, 0, size.z * 0.5f)));
      mb.color(spec_.accentColor).box({size.x * 1.04f, 0.07f, 0.12f},
                                       b.toLocal * trs(c + glm::vec3(0, -size.y * 0.5f, size.z * 0.5f - 0.06f)));
    } else {
      for (const float side : {1.0f, -1.0f}) {
        const glm::vec3 size{0.5f * r, 0.95f * r, intakeLength};
        // The box is 0.5 r wide and centred 0.18 r outside the hull's half width, so its inner
        // face lies 0.07 r inside that width.
        const glm::vec3 c{side * (si.halfWidth + 0.18f * r), si.centreY - 0.12f * r, zi};
        mb.color(spec_.bodyColor).box(size, b.toLocal * trs(c));
        mb.color(kSoot).box({size.x * 0.8f, size.y * 0.84f, 0.05f},
                            b.toLocal * trs(c + glm::vec3(0, 0, size.z * 0.5f)));
      }
    }

    // Nozzles, and the exhaust mounts just behind them.
    const float tz = profile_.tailZ();
    const bool twin = spec_.engines >= 2;
    const float nozzleR = twin ? 0.44f * r : 0.62f * r;
    for (int e = 0; e < spec_.engines; ++e) {
      // Twin nozzles sit halfway out to the rear half width, the first on +x; a single one is on
      // the centreline.
      const float x = twin ? (e == 0 ? 1.0f : -1.0f) * 0.5f * profile_.rearHalfWidth() : 0.0f;
      // The builder's cylinders stand along y, so 90 degrees about x lays them along the fuselage.
      mb.color(kMetal).taperedCylinder(nozzleR * 0.84f, nozzleR, 1.2f, 14, b.toLocal * trs({x, 0.0f, tz}, {90, 0, 0}));
      // The nozzle is 1.2 long around tz and ends at tz - 0.6. The soot disc spans tz - 0.555 to
      // tz - 0.605, so it shows just past that end instead of sharing its plane.
      mb.color(kSoot).cylinder(nozzleR * 0.74f, 0.05f, 14, b.toLocal * trs({x, 0.0f, tz - 0.58f}, {90, 0, 0}));
      node(e == 0 ? "Exhaust" : "Exhaust2", model_, {x, 0.0f, tz - 0.7f});
    }
    finish(b, mb, "body");
  }

  // A moving part of one planform, hinged along the cut-out's front edge.
  void surface(const std::string& name, const Planform& p, const Cutout& c, float y, float roll, bool mirrored,
               const glm::vec3& rest, const Node& parent, bool sidesTogether = false) {
    // The pivot is the middle of the hinge line, where h.x runs along the span and h.y is the
    // model's z. Two sides on one node pivot at x = 0, so a single rotation moves both.
    const glm::vec2 h = (c.hingeStart(p) + c.hingeEnd(p)) * 0.5f;
    const float hx = sidesTogether ? 0.0f : (mirrored ? -h.x : h.x);
    const Node n = node(name, parent, {hx, y, h.y}, rest);
    MeshBuilder mb;
    mb.color(spec_.bodyColor);
    // Outlines are placed in model space and n.toLocal takes out the node's position and rest
    // turn, so changing the pivot or the rest pose does not shift the drawn shape.
    for (const bool m : sidesTogether ? std::vector<bool>{false, true} : std::vector<bool>{mirrored})
      mb.extrude(geometry::cutoutOutline(p, c, m), 0.1f, n.toLocal * geometry::horizontal(spec_.wingY, m ? -roll : roll));
    finish(n, mb, name);
  }

  void controlSurfaces() {
    // Ailerons (and canards below) face backwards: the flight model's angles
    // then move them the way real ones move.
    const float ya = wingHeightAt(0.5f * (aileron_.from + aileron_.to) * wing_.span);
    surface("RightAileron", wing_, aileron_, ya, spec_.dihedral, false, kFacingBack, model_);
    surface("LeftAileron", wing_, aileron_, ya, spec_.dihedral, true, kFacingBack, model_);

    const float r = spec_.radius;
    // Names follow the order of the calls. Canards come first and take "Stabilizers", leaving
    // "Stabilizers2" for the tailplanes or the elevons; without canards those take the first name.
    // Tailplanes and elevons exclude each other, so a build asks for two names at most.
    if (spec_.canards) {
      const float zc = wing_.rootLeadZ + 0.9f;
      const geometry::Section sc = profile_.atZ(zc);
      Planform canard;
      canard.rootX = sc.halfWidth * 0.9f;
      canard.span = std::max(0.8f, 0.15f * spec_.wingSpan);
      canard.rootChord = std::max(0.7f, 0.24f * spec_.rootChord);
      canard.tipChord = canard.rootChord * 0.38f;
      canard.sweep = 48.0f;
      canard.rootLeadZ = zc + 0.55f * canard.rootChord;
      wholePair(nextPitchName(), canard, sc.centreY + 0.3f * r, zc, kFacingBack);
    }
    if (spec_.tailplanes) {
      Planform tail;
      tail.rootX = profile_.rearHalfWidth() * 0.85f;
      // The span counts from rootX, so the tip lands at 0.3 of the full wing span: with a span of
      // 10 and rootX 0.6 it is 2.4 and the tip is at x = 3. The floor of 0.8 keeps a usable
      // surface on short wings.
      tail.span = std::max(0.8f, 0.3f * spec_.wingSpan - tail.rootX);
      tail.rootChord = std::max(0.8f, 0.13f * spec_.length);
      tail.tipChord = tail.rootChord * 0.35f;
      tail.sweep = 42.0f;
      tail.rootLeadZ = profile_.tailZ() + 0.2f + tail.rootChord;
      // The hinge lies 0.45 of the root chord behind the root's leading edge, so the whole surface
      // tilts about a point near its middle.
      wholePair(nextPitchName(), tail, 0.0f, tail.rootLeadZ - 0.45f * tail.rootChord, glm::vec3(0.0f));
    }
    if (tailless_) {
      // Inboard elevons of a tailless delta, both sides on one hinge.
      surface(nextPitchName(), wing_, elevon_, wingHeightAt(0.0f), 0.0f, false, glm::vec3(0.0f), model_, true);
    }
  }

  // The flight model drives up to two sets of pitch surfaces with the same angle.
  std::string nextPitchName() { return pitchSurfaces_++ == 0 ? "Stabilizers" : "Stabilizers2"; }

  // Both halves of an all-moving surface on one hinge node on the centreline.
  void wholePair(const std::string& name, const Planform& p, float y, float pivotZ, const glm::vec3& rest) {
    const Node n = node(name, model_, {0.0f, y, pivotZ}, rest);
    MeshBuilder mb;
    mb.color(spec_.bodyColor);
    for (const bool mirrored : {false, true})
      mb.extrude(geometry::outline(p, {}, mirrored), 0.1f, n.toLocal * geometry::horizontal(y));
    finish(n, mb, name);
  }

  void fins() {
    const float h = spec_.finHeight;
    Planform fin;  // x is the height up the fin, z forward
    fin.span = h;
    fin.rootChord = std::min(h * 1.25f, 0.4f * spec_.length);
    fin.tipChord = h * 0.33f;
    fin.sweep = 45.0f;
    // Puts the fin node at the middle of the root chord; zMid below relies on this.
    fin.rootLeadZ = 0.5f * fin.rootChord;
    const Cutout rudder{0.1f, 0.8f, 0.3f};
    const bool twin = spec_.tails >= 2;
    // Half a chord forward of the tail plus a margin: the root's rear end stands 0.7 ahead of the
    // tail end for twin fins and 0.3 for a single one.
    const float zMid = profile_.tailZ() + 0.5f * fin.rootChord + (twin ? 0.7f : 0.3f);
    const geometry::Section s = profile_.atZ(zMid);
    for (int i = 0; i < spec_.tails; ++i) {
      const float side = i == 0 ? 1.0f : -1.0f;
      const float x = twin ? side * 0.82f * s.halfWidth : 0.0f;
      // Twin fins stand off the centreline where the hull is lower, so the height is taken at
      // their own x. The 0.08 sinks the root into the skin.
      const float y = s.topAt(x) - 0.08f;
      // A negative turn about z leans the top towards +x, so the sign of side makes both fins lean
      // outwards.
      const Node f = node(i == 0 ? "Fin" : "Fin2", model_, {x, y, zMid}, {0, 0, twin ? -side * spec_.finCant : 0.0f});
      MeshBuilder mb;
      mb.color(spec_.bodyColor).extrude(geometry::outline(fin, {rudder}, false), 0.12f, geometry::vertical());
      // A band of the accent colour across the fin's tip.
      Planform tip = fin;
      // For a fin 2 high the band runs from 1.72 to 2. Its leading edge and root chord are read
      // off the fin at that height, and tip chord and sweep come with the copy, so the outlines
      // agree. At 0.15 it is thicker than the fin's 0.12 and covers it.
      tip.rootX = 0.86f * h;
      tip.span = 0.14f * h;
      tip.rootLeadZ = fin.leadZ(tip.rootX);
      tip.rootChord = fin.chord(tip.rootX);
      mb.color(spec_.accentColor).extrude(geometry::outline(tip, {}, false), 0.15f, geometry::vertical());
      finish(f, mb, i == 0 ? "fin" : "fin2");

      const glm::vec2 hinge = (rudder.hingeStart(fin) + rudder.hingeEnd(fin)) * 0.5f;
      const std::string name = i == 0 ? "Rudder" : "Rudder2";
      const Node rn = node(name, f, {0.0f, hinge.x, hinge.y});
      MeshBuilder rm;
      // The outline is drawn in the fin's space: f.model lifts it to model space and rn.toLocal
      // brings it down to the rudder's node. As a child of the fin, the rudder shares its cant.
      rm.color(spec_.bodyColor).extrude(geometry::cutoutOutline(fin, rudder, false), 0.1f, rn.toLocal * f.model * geometry::vertical());
      finish(rn, rm, name);
    }
  }

  void canopyAndCockpit() {
    const float zc = profile_.cockpitZ();
    const geometry::Section s = profile_.atZ(zc);
    const float length = std::max(1.8f, 0.2f * spec_.length);
    const float halfHeight = 0.6f * spec_.radius + 0.05f;
    // The hinge is at the canopy's rear end, on top of the hull: an aircraft 12 long has a canopy
    // of 2.4, hinged 1.2 behind the cockpit's centre.
    const glm::vec3 hinge{0.0f, s.centreY + s.top, zc - 0.5f * length};
    const Node c = node("Canopy", model_, hinge);
    MeshBuilder mb;
    mb.color(spec_.canopyColor)
        .sphere(1.0f, 8, 14, c.toLocal * trs({0.0f, s.centreY + s.top - 0.15f * halfHeight, zc}, glm::vec3(0.0f),
                                                 {0.66f * s.halfWidth, halfHeight, 0.5f * length}));
    // A frame hoop between the front and rear panes.
    mb.color(spec_.accentColor)
        .box({1.3f * s.halfWidth * 0.62f, 0.06f, 0.08f},
             c.toLocal * trs({0.0f, s.centreY + s.top + halfHeight - 0.12f, zc + 0.18f * length}));
    finish(c, mb, "canopy");
    c.object->addComponent<engine::Animator>().setController(canopyController(38.0f, false));

    // The mount hangs on Model and not on Canopy, so the view does not swing when the canopy
    // opens.
    node("CockpitCameraMount", model_, {0.0f, s.centreY + s.top + 0.5f * halfHeight, zc - 0.1f});
  }

  void wheel(const std::string& name, const std::string& clip, const Node& gear, const glm::vec3& pivot,
             float tyreRadius, const glm::vec3& retracted, float doorSide) {
    // Solves for a tyre whose lowest point is wheelDrop() below the model's origin. With a drop of
    // 1.8, a pivot at -0.6 and a radius of 0.34 the strut is 0.86, and -0.6 - 0.86 - 0.34 = -1.8.
    // Where the 0.3 minimum applies, the tyre reaches lower than that.
    const float strut = std::max(0.3f, spec_.wheelDrop() + pivot.y - tyreRadius);
    const Node w = node(name, gear, pivot);
    MeshBuilder mb;
    // Wheel shapes are given in the node's own space with the pivot at the origin, so no toLocal
    // is needed, and turning the node swings strut, tyre and door together.
    mb.color(kStrut).cylinder(0.07f, strut, 8, trs({0.0f, -0.5f * strut, 0.0f}));
    mb.color(kRubber).cylinder(tyreRadius, 0.22f, 14, trs({0.0f, -strut, 0.0f}, {0, 0, 90}));
    mb.color(kStrut).cylinder(tyreRadius * 0.55f, 0.24f, 10, trs({0.0f, -strut, 0.0f}, {0, 0, 90}));
    // A doorSide of 0, as for the nose wheel, means no door; otherwise its sign puts the door on
    // the outer side.
    if (doorSide != 0.0f)
      mb.color(spec_.bodyColor)
          .box({0.03f, strut * 0.75f, 0.7f}, trs({doorSide * 0.14f, -0.4f * strut, 0.0f}));
    finish(w, mb, name);
    auto& anim = w.object->addComponent<engine::Animation>();
    // The clip ends retracted, so it has to wait until it is asked for.
    anim.playAutomatically = false;
    anim.addClip(wheelClip(clip, retracted));
  }

  void gear() {
    const Node g = node("LandingGear", model_, glm::vec3(0.0f));
    const float zm = spec_.wingZ - 0.15f * spec_.rootChord;
    const geometry::Section sm = profile_.atZ(zm);
    const float track = engine::clamp(profile_.rearHalfWidth() * 1.15f, 0.8f, 0.22f * spec_.wingSpan);
    // The pivot lies 0.2 above the belly, so the top of the strut is hidden in the hull.
    const float mainY = sm.centreY - sm.bottom + 0.2f;
    const float zf = profile_.cockpitZ() + 0.4f;
    const geometry::Section sf = profile_.atZ(zf);
    // Forward for the nose wheel, inwards for the main wheels.
    wheel("FrontWheel", "FrontWheel", g, {0.0f, sf.centreY - sf.bottom + 0.15f, zf}, 0.24f, {-90, 0, 0}, 0.0f);
    // Node name and clip name are separate: this clip is called "Rightwheel", with a small w, and
    // has to be played under that spelling.
    wheel("RightWheel", "Rightwheel", g, {track, mainY, zm}, 0.34f, {0, 0, -90}, 1.0f);
    wheel("LeftWheel", "LeftWheel", g, {-track, mainY, zm}, 0.34f, {0, 0, 90}, -1.0f);
  }

  void storesAndMounts() {
    const Node st = node("Stores", model_, glm::vec3(0.0f));
    MeshBuilder mb;
    float pylonX = 0.0f, pylonY = 0.0f, pylonZ = 0.0f;
    for (const float frac : {0.42f, 0.68f}) {
      const float x = wing_.rootX + frac * wing_.span;
      const float z = 0.5f * (wing_.leadZ(x) + wing_.trailZ(x));
      const float y = wingHeightAt(x) - 0.3f;
      const float len = std::min(2.6f, 0.9f * wing_.chord(x) + 0.6f);
      for (const float side : {1.0f, -1.0f}) {
        const glm::mat4 at = st.toLocal * trs({side * x, y, z}, {90, 0, 0});
        mb.color(kStores).cylinder(0.09f, len, 8, at);
        // The cone is 0.35 long, so a centre 0.175 ahead of the cylinder's front end makes its
        // base meet that end.
        mb.color(spec_.accentColor).cone(0.09f, 0.35f, 8, st.toLocal * trs({side * x, y, z + 0.5f * len + 0.175f}, {90, 0, 0}));
        mb.color(spec_.bodyColor).box({0.05f, 0.2f, 0.7f * len}, st.toLocal * trs({side * x, y + 0.16f, z}));
        // Two flat plates crossed at 90 degrees give the four tail fins.
        for (const float fin : {0.0f, 90.0f})
          mb.color(kStores).box({0.42f, 0.02f, 0.22f}, st.toLocal * trs({side * x, y, z - 0.45f * len}, {0, 0, fin}));
      }
      // Zero means not yet recorded, which works because x is positive for both fractions. The
      // inner store at 0.42 is therefore kept, and the pylon point is the front end of its
      // cylinder, not its middle.
      if (pylonX == 0.0f) {
        pylonX = x;
        pylonY = y;
        pylonZ = z + 0.5f * len;
      }
    }
    finish(st, mb, "stores");
    node("RightPylon", model_, {pylonX, pylonY, pylonZ});
    node("LeftPylon", model_, {-pylonX, pylonY, pylonZ});

    const float zg = profile_.cockpitZ() - 0.8f;
    const geometry::Section sg = profile_.atZ(zg);
    // One muzzle only, on the +x side, slightly inside the hull's half width.
    node("GunMuzzle", model_, {sg.halfWidth * 0.9f, sg.centreY + 0.3f * sg.top, zg + 0.4f});
    const float tipX = wing_.rootX + wing_.span;
    // The wing-tip nodes sit at the middle of the tip chord.
    const float tipZ = 0.5f * (wing_.leadZ(tipX) + wing_.trailZ(tipX));
    node("RightWingTip", model_, {tipX, wingHeightAt(tipX), tipZ});
    node("LeftWingTip", model_, {-tipX, wingHeightAt(tipX), tipZ});
  }

  engine::Scene& scene_;
  AircraftSpec spec_;
  FuselageProfile profile_;
  engine::MaterialPtr material_;
  // Filled at the start of build(); the steps place their nodes under it or under one of its
  // children.
  Node model_{};
  Planform wing_;
  Cutout aileron_, elevon_;
  bool tailless_ = false;
  int pitchSurfaces_ = 0;
};

}  // namespace

GameObject& buildAircraft(engine::Scene& scene, const AircraftSpec& spec, GameObject* parent) {
  // The Assembler sees only the clamped copy, so the steps above can rely on the limits set in
  // sane(); the caller's spec is not changed.
  return Assembler(scene, sane(spec)).build(parent);
}

// Searches depth first: each child is compared before its own descendants, and the first match
// wins when a name occurs twice. The root itself is not compared, and a name that is not found
// gives null.
GameObject* findPart(GameObject& root, const std::string& name) {
  for (engine::Transform* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (GameObject* deeper = findPart(child->gameObject(), name)) return deeper;
  }
  return nullptr;
}

// Parts the spec left out come back null, such as rudder2 with one tail, exhaust2 with one engine
// or stabilizers2 with a single pitch surface. Each field costs a walk through the tree, so keep
// the result instead of asking again every frame.
AircraftParts aircraftParts(GameObject& aircraft) {
  auto f = [&](const char* name) { return findPart(aircraft, name); };
  AircraftParts p;
  p.model = f("Model");
  p.canopy = f("Canopy");
  p.cockpitCameraMount = f("CockpitCameraMount");
  p.stabilizers = f("Stabilizers");
  p.stabilizers2 = f("Stabilizers2");
  p.leftAileron = f("LeftAileron");
  p.rightAileron = f("RightAileron");
  p.rudder = f("Rudder");
  p.rudder2 = f("Rudder2");
  p.exhaust = f("Exhaust");
  p.exhaust2 = f("Exhaust2");
  p.landingGear = f("LandingGear");
  p.frontWheel = f("FrontWheel");
  p.rightWheel = f("RightWheel");
  p.leftWheel = f("LeftWheel");
  p.leftWingTip = f("LeftWingTip");
  p.rightWingTip = f("RightWingTip");
  p.gunMuzzle = f("GunMuzzle");
  p.leftPylon = f("LeftPylon");
  p.rightPylon = f("RightPylon");
  return p;
}

engine::MeshPtr bakedMesh(GameObject& root, const std::string& name) {
  MeshBuilder mb;
  // Each mesh goes from its own space to the world and then into the root's space, so the result
  // does not depend on where the aircraft stands. Parts are baked in the pose they have at the
  // call, and renderers without a mesh are skipped.
  const glm::mat4 toRoot = root.transform().worldToLocal();
  for (auto* r : root.getComponentsInChildren<engine::MeshRenderer>())
    if (r->mesh) mb.append(*r->mesh, toRoot * r->transform().localToWorld());
  return mb.build(name);
}

// Call this after the aircraft is built, since the box is fitted once to the renderers present and
// does not follow later changes.
engine::BoxCollider& addHullCollider(engine::GameObject& aircraft) {
  engine::Bounds hull;
  for (auto* r : aircraft.getComponentsInChildren<engine::MeshRenderer>(true)) hull.encapsulate(r->bounds());
  auto& box = aircraft.addComponent<engine::BoxCollider>();
  if (hull.empty) {
    // Nothing to measure: fall back to a fixed box.
    box.size = {10, 2, 15};
  } else {
    // At least 0.5 along each axis, so a flat hull still gets a box with volume.
    box.size = glm::max(hull.max - hull.min, glm::vec3(0.5f));
    box.center = (hull.max + hull.min) * 0.5f;
  }
  return box;
}

}  // namespace content
