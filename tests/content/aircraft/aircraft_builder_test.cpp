/*
 * Builds aircraft from catalogue specs and checks the result by measuring it: world-space extents
 * of the meshes, rotation angles and the heights of trailing edges. Each build loads a fresh scene
 * through the fixture. The animated tests set a parameter or play a clip, let simulated time run
 * slightly past its length and measure again. Most of them use catalogue entry 0 and rely on its
 * layout. The last test feeds in broken values and expects a usable aircraft along with log
 * messages.
 */
#include "content/aircraft/aircraft_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/aircraft/aircraft_animation.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using content::AircraftSpec;

// World-space extremes of every mesh on an object and its children.
struct Extent {
  // Starting from the opposite extremes lets the first vertex replace both corners. An object
  // without meshes keeps lo above hi. For hi it has to be lowest(), because min() of a float is
  // the smallest positive value.
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};
  long triangles = 0;
};
Extent extentOf(engine::GameObject& o) {
  Extent e;
  for (engine::MeshRenderer* r : o.getComponentsInChildren<engine::MeshRenderer>(true)) {
    // Vertices go through the current world matrix, so the extent follows animated parts in the
    // pose they have at the time of the call.
    const glm::mat4 m = r->transform().localToWorld();
    for (const engine::Vertex& v : r->mesh->vertices) {
      const glm::vec3 p{m * glm::vec4(v.pos, 1.0f)};
      e.lo = glm::min(e.lo, p);
      e.hi = glm::max(e.hi, p);
    }
    e.triangles += r->mesh->triangleCount();
  }
  return e;
}

// Size of the whole rotation, from 0 to 180 degrees, about whatever axis. The w of a unit
// quaternion is the cosine of half the angle: a 90-degree turn has w of about 0.7071, whose arc
// cosine is 45, doubled 90. The absolute value is there because q and -q are the same rotation,
// and the cap at 1 keeps rounding from turning acos into NaN.
float degreesFromLevel(const glm::quat& q) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::normalize(q).w))));
}

class AircraftTest : public testing_support::EngineFixture {
 protected:
  engine::GameObject& build(const AircraftSpec& spec) {
    engine::GameObject* out = nullptr;
    // The counter gives every scene a name of its own, so one test can build many aircraft. The
    // returned object belongs to the scene just loaded.
    load("hangar" + std::to_string(++scenes_), [&](engine::Scene& s) { out = &content::buildAircraft(s, spec); });
    return *out;
  }
  int scenes_ = 0;
};

TEST_F(AircraftTest, EveryCatalogueEntryHasItsPartsInPlace) {
  for (int i = 0; i < content::kAircraftCatalogueSize; ++i) {
    SCOPED_TRACE("catalogue entry " + std::to_string(i));
    const AircraftSpec spec = content::aircraftSpec(i);
    engine::GameObject& jet = build(spec);
    const content::AircraftParts p = content::aircraftParts(jet);
    // Asserts instead of expecting, because the checks below dereference several of these parts.
    for (engine::GameObject* part : {p.model, p.canopy, p.cockpitCameraMount, p.stabilizers, p.leftAileron,
                                     p.rightAileron, p.rudder, p.exhaust, p.landingGear, p.frontWheel, p.rightWheel,
                                     p.leftWheel, p.leftWingTip, p.rightWingTip, p.gunMuzzle, p.leftPylon, p.rightPylon})
      ASSERT_NE(part, nullptr);
    // The doubled parts must exist exactly when the spec calls for them and be null otherwise. A
    // second pair of pitch surfaces appears only for canards without tailplanes.
    EXPECT_EQ(p.exhaust2 != nullptr, spec.engines == 2);
    EXPECT_EQ(p.rudder2 != nullptr, spec.tails == 2);
    EXPECT_EQ(p.stabilizers2 != nullptr, spec.canards && !spec.tailplanes);
    ASSERT_NE(p.model->getComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(p.model->getComponent<engine::Animator>()->hasParameter("Multiroling"));
    EXPECT_TRUE(p.model->getComponent<engine::Animator>()->hasParameter("MultirolingN"));
    EXPECT_TRUE(p.canopy->getComponent<engine::Animator>()->hasParameter("CockpitDown"));
    EXPECT_TRUE(p.frontWheel->getComponent<engine::Animation>()->hasClip("FrontWheel"));
    EXPECT_TRUE(p.rightWheel->getComponent<engine::Animation>()->hasClip("Rightwheel"));
    EXPECT_TRUE(p.leftWheel->getComponent<engine::Animation>()->hasClip("LeftWheel"));

    const Extent e = extentOf(jet);
    // The tolerance grows with the aircraft: at a length of 15 units the meshes may be off by 1.2.
    EXPECT_NEAR(e.hi.z - e.lo.z, spec.length, 0.08f * spec.length);  // nose to nozzles
    EXPECT_NEAR(e.hi.x - e.lo.x, spec.wingSpan, 0.05f * spec.wingSpan);
    // The root's origin lies wheelDrop above the ground, so the lowest vertex must be that far
    // below it.
    EXPECT_NEAR(e.lo.y, -spec.wheelDrop(), 0.02f);  // standing on its wheels
    EXPECT_GT(e.triangles, 500);
    EXPECT_LT(e.triangles, 4000);
  }
}

TEST_F(AircraftTest, WheelsRetractIntoTheBodyAndExtendAgain) {
  const AircraftSpec spec = content::aircraftSpec(0);
  engine::GameObject& jet = build(spec);
  const content::AircraftParts p = content::aircraftParts(jet);
  struct Wheel {
    engine::GameObject* object;
    const char* clip;
  };
  const Wheel wheels[] = {{p.frontWheel, "FrontWheel"}, {p.rightWheel, "Rightwheel"}, {p.leftWheel, "LeftWheel"}};
  step(5);
  // Measured on the body alone, as the common reference for wheels hanging out and wheels tucked
  // in.
  const float bodyBottom = extentOf(*content::findPart(jet, "Body")).lo.y;
  for (const Wheel& w : wheels) {
    EXPECT_LT(extentOf(*w.object).lo.y, bodyBottom - 0.5f) << w.clip << " hangs down at first";
    auto* anim = w.object->getComponent<engine::Animation>();
    anim->state(w.clip).speed = 1.0f;
    anim->play(w.clip);
  }
  // The extra 0.1 s makes sure the clip has ended, which the isPlaying check relies on.
  run(content::kWheelSeconds + 0.1);
  for (const Wheel& w : wheels) {
    EXPECT_FALSE(w.object->getComponent<engine::Animation>()->isPlaying());
    EXPECT_GT(extentOf(*w.object).lo.y, bodyBottom - 0.35f) << w.clip << " tucked up";
    auto& s = w.object->getComponent<engine::Animation>()->state(w.clip);
    // Playing backwards has to start from the end of the clip; from time 0 at speed -1 there would
    // be nothing left to play.
    s.normalizedTime = 1.0f;
    s.speed = -1.0f;
    w.object->getComponent<engine::Animation>()->play(w.clip);
  }
  run(content::kWheelSeconds + 0.1);
  for (const Wheel& w : wheels)
    EXPECT_NEAR(extentOf(*w.object).lo.y, -spec.wheelDrop(), 0.02f) << w.clip << " down again";
}

TEST_F(AircraftTest, RollParametersRollTheModelAndLevelIt) {
  engine::GameObject& jet = build(content::aircraftSpec(0));
  engine::GameObject& model = *content::findPart(jet, "Model");
  auto& animator = *model.getComponent<engine::Animator>();
  step(2);
  animator.setBool("Multiroling", true);
  // Halfway through a full roll the model is upside down, at 180 degrees. The tolerance of 8
  // absorbs frame steps near the fastest part of the turn.
  run(content::kRollSeconds * 0.5);
  EXPECT_NEAR(degreesFromLevel(model.transform().localRotation()), 180.0f, 8.0f);
  // Rolling right: the right wing went down first.
  animator.setBool("Multiroling", false);
  // Long enough to finish the roll already begun and to settle level afterwards.
  run(content::kRollSeconds + 0.3);
  EXPECT_LT(degreesFromLevel(model.transform().localRotation()), 0.5f);
  EXPECT_LT(degreesFromLevel(jet.transform().localRotation()), 1e-4f);  // the root is the flight model's

  animator.setBool("MultirolingN", true);
  run(content::kRollSeconds * 0.25);
  // degreesFromLevel gives the same figure for left and right, so the direction is read from the
  // right-hand vector instead. Above 0.9 means within about 26 degrees of vertical.
  EXPECT_GT(model.transform().right().y, 0.9f);  // a quarter roll left: right wing straight up
}

TEST_F(AircraftTest, SurfacesMoveTheWayTheFlightModelExpects) {
  engine::GameObject& jet = build(content::aircraftSpec(0));
  const content::AircraftParts p = content::aircraftParts(jet);
  step();
  // Rolling right the flight model writes +45 to the left aileron's x and -45
  // to the right one's: the left trailing edge must go down, the right one up.
  // Pushing (nose down) writes a negative x to the pitch surfaces: elevons and
  // tailplanes drop their trailing edges, canards raise theirs.
  auto trailingEdgeY = [](engine::GameObject& o) {
    // Finds the rearmost vertex, the one with the smallest world z, and returns its height. The
    // nose points along +z, so this is a point on the trailing edge.
    float y = 0.0f;
    float minZ = std::numeric_limits<float>::max();
    for (engine::MeshRenderer* r : o.getComponentsInChildren<engine::MeshRenderer>())
      for (const engine::Vertex& v : r->mesh->vertices) {
        const glm::vec3 w{r->transform().localToWorld() * glm::vec4(v.pos, 1.0f)};
        // Both values change together under the one condition, so y always belongs to the vertex
        // that set minZ.
        if (w.z < minZ) minZ = w.z, y = w.y;
      }
    return y;
  };
  struct Case {
    engine::GameObject* surface;
    float x;
    float sign;  // +1: trailing edge rises
  };
  // On this aircraft stabilizers are the canards and stabilizers2 the elevons, so the same -30
  // must raise one trailing edge and lower the other. Entry 0 has to keep that layout, as
  // stabilizers2 is dereferenced here.
  for (const Case c : {Case{p.leftAileron, 45.0f, -1.0f}, Case{p.rightAileron, -45.0f, 1.0f},
                       Case{p.stabilizers, -30.0f, 1.0f}, Case{p.stabilizers2, -30.0f, -1.0f}}) {
    SCOPED_TRACE(c.surface->name());
    const glm::vec3 rest = c.surface->transform().localEulerAngles();
    const float before = trailingEdgeY(*c.surface);
    // Only x changes; y and z keep the rest pose, so the height difference comes from the
    // deflection alone.
    c.surface->transform().setLocalEulerAngles({c.x, rest.y, rest.z});
    // Multiplying by the sign makes the right direction positive in every case: a drop of 0.3 with
    // sign -1 gives 0.3, which passes the 0.1 limit.
    EXPECT_GT((trailingEdgeY(*c.surface) - before) * c.sign, 0.1f);
    c.surface->transform().setLocalEulerAngles(rest);
  }
}

TEST_F(AircraftTest, CanopyOpensAndClosesOnCockpitDown) {
  engine::GameObject& jet = build(content::aircraftSpec(0));
  engine::GameObject& canopy = *content::findPart(jet, "Canopy");
  auto& animator = *canopy.getComponent<engine::Animator>();
  step(2);
  EXPECT_LT(degreesFromLevel(canopy.transform().localRotation()), 1e-3f);  // closed in flight
  // 0 opens the canopy and 1 closes it; before either is set it stays closed.
  animator.setInteger("CockpitDown", 0);
  run(content::kCanopySeconds + 0.2);
  EXPECT_NEAR(degreesFromLevel(canopy.transform().localRotation()), 38.0f, 0.5f);
  animator.setInteger("CockpitDown", 1);
  run(content::kCanopySeconds + 0.2);
  EXPECT_LT(degreesFromLevel(canopy.transform().localRotation()), 0.1f);
}

TEST_F(AircraftTest, BadSpecsBuildSomethingSoundAndSaySo) {
  std::vector<std::string> lines;
  // The sink refers to the local vector, so it has to be removed before the function returns. It
  // stays in place until the lookup of entry 42, whose message is counted too.
  engine::log::setSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  AircraftSpec bad = content::aircraftSpec(0);
  bad.length = -4.0f;
  bad.engines = 5;
  bad.sweep = std::numeric_limits<float>::quiet_NaN();
  engine::GameObject& jet = build(bad);
  // An index outside the catalogue yields entry 0, as the comparison of ids below confirms.
  const AircraftSpec fallback = content::aircraftSpec(42);
  engine::log::setSink({});
  EXPECT_NE(content::aircraftParts(jet).exhaust2, nullptr);  // five engines became two
  const Extent e = extentOf(jet);
  // The NaN sweep must not spread into the vertices.
  EXPECT_TRUE(std::isfinite(e.lo.x) && std::isfinite(e.hi.z));
  EXPECT_EQ(fallback.id, content::aircraftSpec(0).id);
  int mentions = 0;
  for (const auto& l : lines)
    mentions += l.find("length") != std::string::npos || l.find("engines") != std::string::npos ||
                l.find("sweep") != std::string::npos || l.find("42") != std::string::npos;
  // Four bad inputs, so at least four lines: length, engines, sweep and the index 42. A line that
  // names several of them counts once.
  EXPECT_GE(mentions, 4);
}

}  // namespace
