// Bodies and transforms: integration, time scale 0, code-moved objects,
// kinematic bodies, and bodies following their components.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;

class RigidbodyTest : public physics_test::PhysicsFixture {};

TEST_F(RigidbodyTest, GravityAndDragFollowTheEngineFormulas) {
  Rigidbody *falling = nullptr, *damped = nullptr;
  load("s", [&](engine::Scene& s) {
    falling = &physics_test::ball(s.createObject("Falling"), 0.5f, {0, 100, 0});
    damped = &physics_test::ball(s.createObject("Damped"), 0.5f, {50, 100, 0});
    damped->useGravity = false;
    damped->drag = 50.0f;  // strong drag must still halve the speed each step, not zero it
    damped->setVelocity({10, 0, 0});
  });
  step(1);
  EXPECT_NEAR(damped->velocity().x, 10.0f / (1.0f + 50.0f * kDt), 1e-4f);
  EXPECT_NEAR(damped->velocity().y, 0.0f, 1e-6f);
  EXPECT_NEAR(falling->velocity().y, -9.81f * kDt, 1e-4f);
  step(49);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(falling->gameObject().transform().position().y, 100.0f - 9.81f * kDt * kDt * 50 * 51 / 2, 1e-2f);
}

TEST_F(RigidbodyTest, TimeScaleZeroFreezesTheSimulation) {
  Rigidbody* rb = nullptr;
  load("s", [&](engine::Scene& s) { rb = &physics_test::ball(s.createObject("B"), 0.5f, {0, 10, 0}); });
  step(10);
  const glm::vec3 p = rb->gameObject().transform().position();
  const glm::vec3 v = rb->velocity();
  eng().setTimeScale(0.0f);
  step(30);
  EXPECT_EQ(rb->gameObject().transform().position(), p);
  EXPECT_EQ(rb->velocity(), v);
  eng().setTimeScale(1.0f);
  step(1);
  EXPECT_LT(rb->gameObject().transform().position().y, p.y);
}

// Flies the way the player's jet does: moved along its nose in update(), with
// a falling rigid body on the same object.
class NoseMover : public engine::Component {
 public:
  glm::vec3 lastSet{0.0f};
  glm::quat lastRotation{1, 0, 0, 0};

 protected:
  void update() override {
    transform().rotate({0.0f, 3.0f, 0.5f});
    transform().translate({0.0f, 0.0f, 120.0f * time().deltaTime});
    lastSet = transform().position();
    lastRotation = transform().rotation();
  }
};

TEST_F(RigidbodyTest, ObjectsMovedByCodeEndTheFrameExactlyWhereCodePutThem) {
  NoseMover* mover = nullptr;
  load("s", [&](engine::Scene& s) {
    GameObject& carrier = s.createObject("Carrier");  // a parent, so world and local differ
    carrier.transform().setPosition({3, 0, -2});
    carrier.transform().setEulerAngles({0, 30, 0});
    GameObject& jet = s.createObject("Jet", &carrier);
    jet.transform().setLocalPosition({0, 50, 0});
    physics_test::addBox(jet, {2, 1, 4});
    jet.addComponent<Rigidbody>().drag = 2.0f;
    mover = &jet.addComponent<NoseMover>();
    physics_test::staticBox(s, "Tower", {0, 50, 40}, {4, 4, 4});  // in the flight path: contacts push the body
  });
  const float dts[] = {0.02f, 0.013f, 0.05f, 0.0f, 0.031f};  // frames with none, one and several steps
  for (int i = 0; i < 60; ++i) {
    step(1, dts[i % 5]);
    ASSERT_EQ(mover->transform().position(), mover->lastSet) << "frame " << i;
    ASSERT_EQ(mover->transform().rotation(), mover->lastRotation) << "frame " << i;
  }
  // The body went where the object went.
  auto hit = physics().raycast(mover->lastSet + glm::vec3(0, 10, 0), {0, -1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), mover->gameObject().getComponent<engine::BoxCollider>());
}

TEST_F(RigidbodyTest, CentreOfMassOffsetMovesTheBodyNotTheObject) {
  Rigidbody* rb = nullptr;
  load("s", [&](engine::Scene& s) {
    GameObject& o = s.createObject("B");
    o.transform().setPosition({0, 10, 0});
    o.transform().setEulerAngles({0, 90, 0});
    physics_test::addBox(o, {1, 1, 4});
    rb = &o.addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->centerOfMass = {0, 0, 1.5f};
    rb->setVelocity({2, 0, 0});
  });
  step(50);
  EXPECT_NEAR(glm::length(rb->transform().position() - glm::vec3(2, 10, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - glm::vec3(3.5f, 10, 0)), 0.0f, 1e-3f);
  // The box stays centred on its object, 4 m long along world x after the turn.
  const auto hit = physics().raycast({10, 10, 0}, {-1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, 4.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TeleportKeepsVelocity) {
  Rigidbody* rb = nullptr;
  load("s", [&](engine::Scene& s) {
    rb = &physics_test::ball(s.createObject("B"), 0.5f, {0, 0, 0});
    rb->useGravity = false;
    rb->setVelocity({0, 0, 5});
  });
  step(1);
  rb->gameObject().transform().setPosition({100, 0, 0});
  step(1);
  EXPECT_NEAR(rb->gameObject().transform().position().x, 100.0f, 1e-5f);
  EXPECT_NEAR(rb->gameObject().transform().position().z, 5.0f * kDt, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  Rigidbody *paddle = nullptr, *box = nullptr;
  load("s", [&](engine::Scene& s) {
    physics_test::staticBox(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& p = s.createObject("Paddle");
    p.transform().setPosition({-3, 0.5f, 0});
    physics_test::addBox(p, {0.5f, 1, 3});
    paddle = &p.addComponent<Rigidbody>();
    paddle->isKinematic = true;
    paddle->useGravity = true;  // kinematic: ignored
    GameObject& b = s.createObject("Box");
    b.transform().setPosition({0, 0.5f, 0});
    physics_test::addBox(b, {1, 1, 1});
    box = &b.addComponent<Rigidbody>();
    b.addComponent<physics_test::ContactLog>();
  });
  step(10);
  for (int i = 0; i < 50; ++i) {
    paddle->transform().translate({0.1f, 0, 0}, engine::Space::World);
    step(1);
  }
  EXPECT_NEAR(paddle->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(paddle->transform().position().y, 0.5f, 1e-6f);
  EXPECT_NEAR(paddle->velocity().x, 0.1f / kDt, 0.1f);
  EXPECT_GT(box->transform().position().x, 2.2f);  // shoved ahead of the paddle
  bool byPaddle = false;
  for (const auto& c : box->gameObject().getComponent<physics_test::ContactLog>()->hits)
    byPaddle = byPaddle || c.other.get() == &paddle->gameObject();
  EXPECT_TRUE(byPaddle);
}

TEST_F(RigidbodyTest, BodiesFollowTheirComponents) {
  GameObject *jet = nullptr, *rock = nullptr;
  load("s", [&](engine::Scene& s) {
    jet = &s.createObject("Jet");
    jet->transform().setPosition({0, 10, 0});
    physics_test::addBox(*jet, {1, 1, 1});
    auto& rb = jet->addComponent<Rigidbody>();
    rb.useGravity = false;
    rock = &physics_test::staticBox(s, "Rock", {10, 0, 0}, {1, 1, 1});
  });
  EXPECT_EQ(physics().bodyCount(), 2);

  // A collider added on a child later joins the jet's body.
  GameObject& pod = scene().createObject("Pod", jet);
  pod.transform().setLocalPosition({0, -2, 0});
  physics_test::addBox(pod, {1, 1, 1}, {}, "Pod");
  step(1);
  EXPECT_EQ(physics().bodyCount(), 2);
  auto hit = physics().raycast({0, -20, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), pod.getComponent<engine::BoxCollider>());
  EXPECT_EQ(hit->rigidbody.get(), jet->getComponent<Rigidbody>());
  EXPECT_NEAR(hit->point.y, 7.5f, 1e-3f);

  // Moving the child (an animated wheel) moves its part of the body.
  pod.transform().setLocalPosition({0, -4, 0});
  step(1);
  hit = physics().raycast({0, -20, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-3f);

  // Taken out from under the jet, it becomes a static body of its own.
  pod.transform().setParent(nullptr);
  step(2);
  EXPECT_EQ(physics().bodyCount(), 3);
  hit = physics().raycast({0, -20, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->rigidbody);
  pod.transform().setParent(&jet->transform());

  // Without its Rigidbody the jet's colliders are static (one body per object);
  // gone objects leave no body.
  scene().destroy(*jet->getComponent<Rigidbody>());
  scene().destroy(*rock);
  step(1);
  EXPECT_EQ(physics().bodyCount(), 2);
  hit = physics().raycast({0, -20, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  EXPECT_FALSE(hit->rigidbody);
  EXPECT_FALSE(physics().raycast({10, -20, 0}, {0, 1, 0}));
  step(50);
  EXPECT_EQ(jet->transform().position().y, 10.0f);  // static now: nothing moves it
}

TEST_F(RigidbodyTest, AColliderTakenFromUnderItsBodyIsNotMisplacedOnItMeanwhile) {
  // The pod hangs 2 below the jet; unparented, its world place (y 8) must not
  // be read as an offset on the jet (which would put it up at the roof, y 18).
  GameObject *jet = nullptr, *roof = nullptr;
  load("s", [&](engine::Scene& s) {
    jet = &s.createObject("Jet");
    jet->transform().setPosition({0, 10, 0});
    physics_test::addBox(*jet, {1, 1, 1});
    jet->addComponent<Rigidbody>().useGravity = false;
    GameObject& pod = s.createObject("Pod", jet);
    pod.transform().setLocalPosition({0, -2, 0});
    physics_test::addBox(pod, {1, 1, 1});
    roof = &physics_test::staticBox(s, "Roof", {0, 18, 0}, {4, 1, 4});
    roof->addComponent<physics_test::ContactLog>();
  });
  step(2);
  scene().find("Pod")->transform().setParent(nullptr);
  step(3);
  EXPECT_TRUE(roof->getComponent<physics_test::ContactLog>()->hits.empty());
  EXPECT_EQ(physics().bodyCount(), 3);
  EXPECT_EQ(jet->transform().position(), glm::vec3(0, 10, 0));
}

TEST_F(RigidbodyTest, AnObjectMovedToNotANumberIsReportedAndPoisonsNothing) {
  std::vector<std::string> warnings;
  engine::log::setSink([&](engine::log::Level level, std::string_view line) {
    if (level >= engine::log::Level::Warn) warnings.emplace_back(line);
  });
  GameObject *lost = nullptr, *crate = nullptr, *rock = nullptr;
  load("s", [&](engine::Scene& s) {
    physics_test::staticBox(s, "Floor", {0, -0.5f, 0}, {40, 1, 40});
    lost = &s.createObject("Lost");
    physics_test::ball(*lost, 0.5f, {0, 0.5f, 0});
    crate = &s.createObject("Crate");
    physics_test::ball(*crate, 0.5f, {0.9f, 3, 0});  // falls onto the lost one's last place
    rock = &physics_test::staticBox(s, "Rock", {10, 0.5f, 0}, {1, 1, 1});
  });
  step(1);
  const float nan = std::nanf("");
  lost->transform().setPosition({nan, 1, 0});
  rock->transform().setPosition({nan, nan, nan});
  step(100);
  engine::log::setSink({});
  EXPECT_EQ(warnings.size(), 2u);  // once each, not every step
  // The body stayed where it was and gave its object that place back; the
  // crate landed on it, both rolled onto the floor.
  EXPECT_NEAR(lost->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(std::fabs(lost->transform().position().x), 3.0f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_TRUE(physics().raycast({10, 10, 0}, {0, -1, 0}, 9.5f));   // the rock is still there
}

TEST_F(RigidbodyTest, PhysicsAddedAfterTheSceneFindsItsBodies) {
  engine::Engine late;
  late.catalogue().add("s", [](engine::Scene& s) { physics_test::ball(s.createObject("B"), 0.5f, {0, 5, 0}); });
  late.loadSceneNow("s");
  late.addSubsystem<engine::Physics>();
  for (int i = 0; i < 10; ++i) late.step(kDt);
  EXPECT_LT(late.scene().find("B")->transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, ASceneChangeStartsFromAnEmptyWorld) {
  eng().catalogue().add("next", [](engine::Scene& s) {
    physics_test::staticBox(s, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    physics_test::ball(s.createObject("B"), 0.5f, {0, 3, 0}).gameObject().addComponent<physics_test::ContactLog>();
  });
  load("first", [](engine::Scene& s) {
    for (int i = 0; i < 3; ++i) physics_test::ball(s.createObject("Old"), 0.5f, {0, 1.0f + 2.0f * float(i), 0});
  });
  step(5);
  EXPECT_EQ(physics().bodyCount(), 3);
  eng().loadScene("next");
  step(1);  // the switch happens at the end of this frame
  EXPECT_EQ(physics().bodyCount(), 2);
  auto* log = scene().find("B")->getComponent<physics_test::ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return !log->hits.empty(); }, 100));
  EXPECT_EQ(log->hits[0].other->name(), "Floor");
}

TEST_F(RigidbodyTest, BadShapesAreReportedAndSkipped) {
  std::vector<std::string> warnings;
  engine::log::setSink([&](engine::log::Level level, std::string_view line) {
    if (level >= engine::log::Level::Warn) warnings.emplace_back(line);
  });
  load("s", [&](engine::Scene& s) {
    auto& field = s.createObject("Terrain").addComponent<engine::HeightfieldCollider>();
    field.rows = 3;
    field.cols = 3;
    field.heights = {0, 1, 2};  // 3 of 9
    physics_test::addBox(s.createObject("Flat"), {4, 0, 4});
    auto& cap = s.createObject("Capsule").addComponent<engine::CapsuleCollider>();
    cap.direction = 7;
    GameObject& heavy = s.createObject("Weightless");
    heavy.transform().setPosition({0, 5, 0});
    physics_test::addBox(heavy, {1, 1, 1});
    heavy.addComponent<Rigidbody>().mass = 0.0f;
  });
  step(5);
  engine::log::setSink({});
  auto mentions = [&](const std::string& what) {
    for (const std::string& w : warnings)
      if (w.find(what) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(mentions("Terrain"));
  EXPECT_TRUE(mentions("Flat"));
  EXPECT_TRUE(mentions("Capsule"));
  EXPECT_TRUE(mentions("Weightless"));
  EXPECT_EQ(physics().bodyCount(), 3);  // the broken heightfield is left out
  EXPECT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}));  // the others still collide and fall
  EXPECT_LT(scene().find("Weightless")->transform().position().y, 5.0f);
}

}  // namespace
