// Ray casts, sphere sweeps and fast bodies against thin walls.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

#include "physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;

// Each test gets a fresh fixture and scene, so moving a cube in one test does not disturb the
// next.
class QueriesTest : public physics_test::PhysicsFixture {
 protected:
  // Two 2 m cubes ahead on +z: the near one from z 9 to 11, the far one from 19 to 21.
  void SetUp() override {
    load("s", [&](engine::Scene& s) {
      near_ = &physics_test::staticBox(s, "Near", {0, 0, 10}, {2, 2, 2});
      far_ = &physics_test::staticBox(s, "Far", {0, 0, 20}, {2, 2, 2});
    });
  }
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
};

// Expected distances run to the face the ray meets first: from z 15 to the far cube's face at 19
// is 4, and from z 40 back to its face at 21 is 19. The direction of length 7 must still give 9,
// as distance does not scale with the direction's length.
TEST_F(QueriesTest, RaycastFindsTheNearestColliderWithinReach) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    const char* expected;  // nullptr: a miss
    float distance;
  };
  const float inf = engine::Physics::kInfinity;
  const Case cases[] = {
      {"hit", {0, 0, 0}, {0, 0, 1}, inf, "Near", 9.0f},
      {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, inf, "Near", 9.0f},
      {"miss behind", {0, 0, 0}, {0, 0, -1}, inf, nullptr, 0},
      {"miss beside", {5, 0, 0}, {0, 0, 1}, inf, nullptr, 0},
      {"short of it", {0, 0, 0}, {0, 0, 1}, 8.9f, nullptr, 0},
      {"just reaches", {0, 0, 0}, {0, 0, 1}, 9.1f, "Near", 9.0f},
      {"between the two", {0, 0, 15}, {0, 0, 1}, inf, "Far", 4.0f},
      {"from beyond", {0, 0, 40}, {0, 0, -1}, inf, "Far", 19.0f},
      {"no reach", {0, 0, 0}, {0, 0, 1}, 0.0f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics().raycast(c.origin, c.direction, c.maxDistance);
    // For a miss the case's distance is not looked at.
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    ASSERT_TRUE(hit->collider);
    EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    const glm::vec3 dir = glm::normalize(c.direction);
    EXPECT_NEAR(glm::length(hit->point - (c.origin + dir * c.distance)), 0.0f, 1e-3f);
    // The faces hit lie square to the ray, so the normal points straight back along it and the dot
    // product is -1.
    EXPECT_NEAR(glm::dot(hit->normal, dir), -1.0f, 1e-4f);
    EXPECT_FALSE(hit->rigidbody);
  }

  // The sink refers to this local vector, so it is taken off again before the ASSERT below, which
  // could leave the function early. Each bad direction, zero or not a number, must miss and log
  // exactly one line.
  std::vector<std::string> warnings;
  engine::log::setSink([&](engine::log::Level, std::string_view line) { warnings.emplace_back(line); });
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, std::nanf("")}));
  engine::log::setSink({});
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("zero direction"), std::string::npos);
}

TEST_F(QueriesTest, RaycastSeesObjectsWhereCodeJustMovedThem) {
  // No step runs between the move and the cast, so the query itself has to pick up the new
  // position. The cube's near face is now at z 4.
  far_->transform().setPosition({0, 0, 5});  // now nearer than "Near", moved this frame
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Far");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

  // The last argument is an object for the ray to pass through; with the far cube ignored, the
  // other one is the first hit again.
  hit = physics().raycast({0, 0, 0}, {0, 0, 1}, engine::Physics::kInfinity, far_);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Near");
}

TEST_F(QueriesTest, RaycastAllListsEveryColliderNearestFirst) {
  const auto hits = physics().raycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
  EXPECT_EQ(hits[1].collider->gameObject().name(), "Far");
  EXPECT_NEAR(hits[1].distance, 19.0f, 1e-3f);
  // A reach of 15 lies between the faces at 9 and 19, so only the first cube is listed.
  EXPECT_EQ(physics().raycastAll({0, 0, 0}, {0, 0, 1}, 15.0f).size(), 1u);
}

TEST_F(QueriesTest, HeightfieldAnswersRaysAtItsHeights) {
  GameObject& t = scene().createObject("Terrain");
  t.transform().setPosition({100, 0, 100});
  auto& field = t.addComponent<engine::HeightfieldCollider>();
  field.rows = 3;  // along z
  field.cols = 2;  // along x
  // Heights are listed row by row, cols values to a row, so the three rows hold 0, 5 and 10. The
  // object's position is the field's corner, not its centre: it covers x 100 to 120 and z 100 to
  // 140.
  field.heights = {0, 0, 5, 5, 10, 10};  // rising with z
  field.size = {20, 2, 40};              // heights doubled
  step(1);
  struct Probe {
    float x, z, height;
  };
  // With heights doubled the ground climbs 20 over 40 m, or 0.5 per metre of z. At z 100.5 that is
  // 0.25, at 130 it is 15 and at 139 it is 19.5; x makes no difference.
  for (const Probe& p : {Probe{101, 100.5f, 0.25f}, Probe{110, 120, 10}, Probe{119, 130, 15}, Probe{105, 139, 19.5f}}) {
    const auto hit = physics().raycast({p.x, 100, p.z}, {0, -1, 0});
    ASSERT_TRUE(hit) << p.x << "," << p.z;
    EXPECT_NEAR(hit->point.y, p.height, 1e-2f) << p.x << "," << p.z;
    EXPECT_EQ(hit->collider.get(), &field);
  }
  EXPECT_FALSE(physics().raycast({99, 100, 120}, {0, -1, 0}, 200));   // off its west edge
  EXPECT_FALSE(physics().raycast({110, 100, 141}, {0, -1, 0}, 200));  // off its north edge
}

TEST_F(QueriesTest, CapsulesReachTheirCapsAlongTheirAxis) {
  // Height counts the caps; the radius scales with the larger scale across the axis.
  struct Case {
    int direction;
    glm::vec3 scale;
    float halfLength, radius;
  } cases[] = {
      {0, {1, 1, 1}, 1.5f, 0.5f},
      {1, {1, 1, 1}, 1.5f, 0.5f},
      {2, {1, 1, 1}, 1.5f, 0.5f},
      {1, {1, 2, 1}, 3.0f, 0.5f},
      {1, {2, 1, 1}, 1.5f, 1.0f},  // the caps alone are as long as the capsule
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // Capsules stay in the scene through the loop, so they stand 20 m apart and each ray, starting
    // 10 m from its own capsule, meets no earlier one.
    const glm::vec3 at{50.0f + 20.0f * float(i), 0, 0};
    GameObject& o = scene().createObject("Capsule");
    o.transform().setPosition(at);
    o.transform().setLocalScale(c.scale);
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.direction = c.direction;
    capsule.radius = 0.5f;
    capsule.height = 3.0f;
    step(1);
    // direction is an axis index, 0 to 2 for x, y and z, and across takes the next axis round. In
    // the last case the side ray therefore runs along z, whose scale is 1, yet must meet a radius
    // of 1.0 that comes from the x scale of 2.
    glm::vec3 along(0.0f), across(0.0f);
    along[c.direction] = 1.0f;
    across[(c.direction + 1) % 3] = 1.0f;
    const auto tip = physics().raycast(at + along * 10.0f, -along);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->collider.get(), &capsule);
    EXPECT_NEAR(tip->distance, 10.0f - c.halfLength, 1e-2f);
    const auto side = physics().raycast(at + across * 10.0f, -across);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 10.0f - c.radius, 1e-2f);
  }
}

TEST_F(QueriesTest, SphereSweepStopsAtTheFirstSurface) {
  // The arguments are start and end points, not a direction; distance is how far the centre
  // travels, while point lies on the surface touched.
  auto hit = physics().sweepSphere({0, 0, 0}, {0, 0, 40}, 0.5f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Near");
  EXPECT_NEAR(hit->distance, 8.5f, 1e-2f);  // the centre stops a radius short of z 9
  EXPECT_NEAR(hit->point.z, 9.0f, 1e-2f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  // Grazing past the side: a ray would miss, the sphere does not.
  EXPECT_FALSE(physics().raycast({1.3f, 0, 0}, {0, 0, 1}));
  // The path runs 0.3 outside the cube's side at x 1, less than the radius of 0.5.
  EXPECT_TRUE(physics().sweepSphere({1.3f, 0, 0}, {1.3f, 0, 40}, 0.5f));
  // The sphere's front gets to z 8.5, half a metre short of the cube.
  EXPECT_FALSE(physics().sweepSphere({0, 0, 0}, {0, 0, 8}, 0.5f));  // ends short
  EXPECT_FALSE(physics().sweepSphere({0, 0, 0}, {0, 0, 0}, 0.5f));  // goes nowhere
}

// A batch answers each sweep as sweepSphere would, each with its own list of
// objects to pass through, and sees a body moved by code before the batch.
TEST_F(QueriesTest, SweepBatchAnswersEachSweepWithItsOwnIgnoreList) {
  far_->transform().setPosition({0, 0, 30});
  // A null entry in an ignore list must match nothing, so this sweep has to answer like the one
  // with an empty list.
  const GameObject* none[] = {nullptr};
  const GameObject* nearOnly[] = {near_};
  const GameObject* both[] = {near_, far_};
  const engine::SphereSweep sweeps[] = {
      {{0, 0, 0}, {0, 0, 40}, 0.5f, {}},
      {{0, 0, 0}, {0, 0, 40}, 0.5f, none},
      {{0, 0, 0}, {0, 0, 40}, 0.5f, nearOnly},
      {{0, 0, 0}, {0, 0, 40}, 0.0f, nearOnly},  // a ray
      {{0, 0, 0}, {0, 0, 40}, 0.5f, both},
      {{0, 0, 0}, {0, 0, 0}, 0.5f, {}},         // goes nowhere
  };
  // Starts empty; the batch must leave one entry per sweep, in the order given, with an empty
  // optional for a miss.
  std::vector<std::optional<engine::RaycastHit>> out;
  physics().sweepSpheres(sweeps, out);
  ASSERT_EQ(out.size(), 6u);
  // Checked before the entries are dereferenced below.
  ASSERT_TRUE(out[0] && out[1] && out[2] && out[3]);
  EXPECT_EQ(out[0]->collider->gameObject().name(), "Near");
  EXPECT_EQ(out[1]->collider->gameObject().name(), "Near");
  EXPECT_EQ(out[2]->collider->gameObject().name(), "Far");
  EXPECT_NEAR(out[2]->point.z, 29.0f, 1e-2f) << "where it was moved to";
  // With radius 0 the distance runs right to the moved cube's face at z 29; the 0.5 sphere before
  // it touches the same face.
  EXPECT_NEAR(out[3]->distance, 29.0f, 1e-2f);
  EXPECT_FALSE(out[4]);
  EXPECT_FALSE(out[5]);
}

// A 0.2 m wall and fast shots: swept bodies must stop at the wall and report the hit.
struct ShotCase {
  const char* name;
  float radius, speed;
};
// Lets gtest print the case by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShotCase& c) { return out << c.name; }

class FastShotTest : public physics_test::PhysicsFixture, public ::testing::WithParamInterface<ShotCase> {};

// At 900 m/s and 0.02 s a step a shot covers 18 m, so it would be at z 18 and then 36, never
// inside the wall between 29.9 and 30.1. At 2000 m/s the first step alone would carry it to 40.
TEST_P(FastShotTest, ContinuousBodiesDoNotTunnelThroughThinWalls) {
  GameObject *shot = nullptr, *wall = nullptr;
  load("range", [&](engine::Scene& s) {
    wall = &physics_test::staticBox(s, "Wall", {0, 0, 30}, {10, 10, 0.2f});
    wall->addComponent<physics_test::ContactLog>();
    shot = &s.createObject("Shot");
    auto& rb = physics_test::ball(*shot, GetParam().radius, {0, 0, 0});
    rb.useGravity = false;
    rb.continuous = true;
    rb.mass = 0.02f;
    rb.setVelocity({0, 0, GetParam().speed});
  });
  // The log sits on the wall, so this also shows that the static side hears of the hit.
  auto* log = wall->getComponent<physics_test::ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return !log->hits.empty(); }, 20));
  EXPECT_EQ(log->hits[0].other.get(), shot);
  // A few more frames, to show that the shot does not slip through after the report.
  step(5);
  EXPECT_LT(shot->transform().position().z, 30.0f);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Shots, FastShotTest,
                         ::testing::Values(ShotCase{"r05_900", 0.05f, 900.0f}, ShotCase{"r025_900", 0.025f, 900.0f},
                                           ShotCase{"r05_2000", 0.05f, 2000.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
