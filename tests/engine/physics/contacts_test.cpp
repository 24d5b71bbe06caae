// Contact reports: per-collider tags on compound bodies, once per touch,
// again after separating, and handlers that destroy things.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"

namespace {

using engine::GameObject;
using physics_test::ContactLog;

class ContactsTest : public physics_test::PhysicsFixture {};

// A jet with a fuselage collider on its own object (tag from the object,
// "Player") and three wheels on children tagged "Tires", dropped flat so that
// two wheels land on the runway and one on the grass of the same ground object.
struct Airfield {
  GameObject* jet = nullptr;
  GameObject* ground = nullptr;
  std::vector<GameObject*> wheels;
  engine::BoxCollider* runway = nullptr;
  engine::BoxCollider* grass = nullptr;
  engine::BoxCollider* fuselage = nullptr;
};

Airfield buildAirfield(engine::Scene& s) {
  Airfield a;
  a.ground = &s.createObject("Ground");
  a.ground->setTag("ground");
  a.runway = &physics_test::addBox(*a.ground, {10, 1, 40}, {-5, -0.5f, 0}, "runway");
  a.grass = &physics_test::addBox(*a.ground, {10, 1, 40}, {5, -0.5f, 0});  // tag "" -> "ground"
  a.ground->addComponent<ContactLog>();

  a.jet = &s.createObject("Jet");
  a.jet->setTag("Player");
  a.jet->transform().setPosition({0, 0.6f, 0});
  a.fuselage = &physics_test::addBox(*a.jet, {2, 0.5f, 4}, {0, 0.75f, 0});
  auto& rb = a.jet->addComponent<engine::Rigidbody>();
  rb.mass = 1000;
  rb.freezeRotation = true;
  const glm::vec3 wheelAt[] = {{-1.0f, 0.2f, -1.0f}, {1.0f, 0.2f, -1.0f}, {-0.3f, 0.2f, 1.5f}};
  for (const glm::vec3& p : wheelAt) {
    GameObject& w = s.createObject("Wheel", a.jet);
    w.transform().setLocalPosition(p);
    auto& sphere = w.addComponent<engine::SphereCollider>();
    sphere.radius = 0.2f;
    sphere.tag = "Tires";
    a.wheels.push_back(&w);
  }
  a.jet->addComponent<ContactLog>();
  return a;
}

TEST_F(ContactsTest, CompoundContactsNameTheCollidersOfBothSides) {
  Airfield a;
  load("field", [&](engine::Scene& s) { a = buildAirfield(s); });
  auto* jetLog = a.jet->getComponent<ContactLog>();
  auto* groundLog = a.ground->getComponent<ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return !jetLog->hits.empty(); }, 100));

  ASSERT_EQ(jetLog->hits.size(), 1u);
  const engine::Collision& jc = jetLog->hits[0];
  EXPECT_EQ(jc.other.get(), a.ground);
  EXPECT_EQ(jc.otherTag, "ground");
  EXPECT_GT(jc.relativeVelocity.y, 0.0f);  // the ground comes up at the falling jet
  ASSERT_FALSE(jc.contacts.empty());
  bool onRunway = false, onGrass = false;
  for (const engine::ContactPoint& p : jc.contacts) {
    EXPECT_EQ(p.thisTag, "Tires");  // the fuselage is 0.5 above the wheels' bottoms
    const bool isWheel = std::any_of(a.wheels.begin(), a.wheels.end(), [&](GameObject* w) {
      return p.thisCollider.get() == w->getComponent<engine::SphereCollider>();
    });
    EXPECT_TRUE(isWheel);
    if (p.otherCollider.get() == a.runway) {
      EXPECT_EQ(p.otherTag, "runway");
      onRunway = true;
    } else {
      EXPECT_EQ(p.otherCollider.get(), a.grass);
      EXPECT_EQ(p.otherTag, "ground");
      onGrass = true;
    }
    EXPECT_GT(p.normal.y, 0.9f);  // out of the ground, toward the jet
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
  }
  EXPECT_TRUE(onRunway);
  EXPECT_TRUE(onGrass);

  // The ground hears the same contact from its side.
  ASSERT_EQ(groundLog->hits.size(), 1u);
  const engine::Collision& gc = groundLog->hits[0];
  EXPECT_EQ(gc.other.get(), a.jet);
  EXPECT_EQ(gc.otherTag, "Player");
  ASSERT_EQ(gc.contacts.size(), jc.contacts.size());
  for (std::size_t i = 0; i < gc.contacts.size(); ++i) {
    EXPECT_EQ(gc.contacts[i].thisCollider, jc.contacts[i].otherCollider);
    EXPECT_EQ(gc.contacts[i].otherTag, "Tires");
    EXPECT_LT(gc.contacts[i].normal.y, -0.9f);
  }

  // Resting on its wheels reports nothing more.
  run(2.0);
  EXPECT_EQ(jetLog->hits.size(), 1u);
  EXPECT_NEAR(a.jet->transform().position().y, 0.0f, 0.05f);

  // Gear up in the air: the wheels leave the compound and the belly lands.
  a.jet->transform().setPosition({0, 2.0f, 0});
  for (GameObject* w : a.wheels) w->setActive(false);
  ASSERT_TRUE(stepUntil([&] { return jetLog->hits.size() == 2; }, 100));
  for (const engine::ContactPoint& p : jetLog->hits[1].contacts) {
    EXPECT_EQ(p.thisTag, "Player");
    EXPECT_EQ(p.thisCollider.get(), a.fuselage);
  }
  run(1.0);
  EXPECT_NEAR(a.jet->transform().position().y, -0.5f, 0.05f);  // the fuselage's bottom sits 0.5 above the origin
}

// Pushed forward every step, so its foot keeps sliding on the floor.
class Pusher : public engine::Component {
 protected:
  void fixedUpdate() override {
    auto* rb = gameObject().getComponent<engine::Rigidbody>();
    rb->setVelocity({0, rb->velocity().y, 3});
  }
};

TEST_F(ContactsTest, AColliderThatBeginsTouchingWhileOthersStillTouchIsReportedAlone) {
  // A cart slides on its foot along the floor until its raised nose meets a
  // beam of the same hall, high enough for the foot to pass under.
  GameObject *cart = nullptr, *hall = nullptr;
  engine::BoxCollider *beam = nullptr, *nose = nullptr;
  load("hall", [&](engine::Scene& s) {
    hall = &s.createObject("Hall");
    physics_test::addBox(*hall, {10, 1, 40}, {0, -0.5f, 0}, "floor");
    beam = &physics_test::addBox(*hall, {10, 1, 1}, {0, 2.0f, 4}, "beam");
    cart = &s.createObject("Cart");
    cart->transform().setPosition({0, 0.3f, 0});
    physics_test::addBox(*cart, {1, 0.5f, 1}, {0, 0.25f, 0}, "foot");
    nose = &physics_test::addBox(*cart, {1, 0.5f, 0.5f}, {0, 2.0f, 1.0f}, "nose");
    cart->addComponent<engine::Rigidbody>().freezeRotation = true;
    cart->addComponent<Pusher>();
    cart->addComponent<ContactLog>();
  });
  auto* log = cart->getComponent<ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return log->hits.size() == 2; }, 150));
  for (const engine::ContactPoint& p : log->hits[0].contacts) EXPECT_EQ(p.thisTag, "foot");
  const engine::Collision& bump = log->hits[1];
  EXPECT_EQ(bump.other.get(), hall);
  ASSERT_FALSE(bump.contacts.empty());
  for (const engine::ContactPoint& p : bump.contacts) {
    EXPECT_EQ(p.thisCollider.get(), nose);
    EXPECT_EQ(p.otherCollider.get(), beam);
    EXPECT_EQ(p.otherTag, "beam");
    EXPECT_LT(p.normal.z, -0.9f);  // out of the beam, back toward the cart
  }
  run(0.5);
  EXPECT_EQ(log->hits.size(), 2u);  // held against the beam, still sliding: nothing new
}

TEST_F(ContactsTest, TouchingAgainAfterSeparatingReportsAgain) {
  GameObject* b = nullptr;
  load("bounce", [&](engine::Scene& s) {
    physics_test::staticBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    b = &s.createObject("Ball");
    physics_test::ball(*b, 0.5f, {0, 2, 0});
    b->addComponent<ContactLog>();
  });
  auto* log = b->getComponent<ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return log->hits.size() == 1; }, 100));
  run(0.5);
  EXPECT_EQ(log->hits.size(), 1u);
  // Thrown up well clear of the floor, it lands again.
  b->getComponent<engine::Rigidbody>()->setVelocity({0, 6, 0});
  ASSERT_TRUE(stepUntil([&] { return log->hits.size() == 2; }, 200));
  EXPECT_EQ(log->hits[1].otherTag, "Untagged");
  EXPECT_GT(log->hits[1].relativeVelocity.y, 4.0f);  // the floor rushes up at the ball
}

struct DestroyCase {
  const char* name;
  bool destroySelf;
};

class ContactDestroyTest : public ContactsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(ContactDestroyTest, HandlersMayDestroyEitherObject) {
  GameObject *shot = nullptr, *target = nullptr;
  load("hit", [&](engine::Scene& s) {
    target = &physics_test::staticBox(s, "Target", {0, 0, 10}, {2, 2, 2});
    target->addComponent<ContactLog>();
    shot = &s.createObject("Shot");
    auto& rb = physics_test::ball(*shot, 0.1f, {0, 0, 0});
    rb.useGravity = false;
    rb.setVelocity({0, 0, 50});
    auto& log = shot->addComponent<ContactLog>();
    const bool self = GetParam().destroySelf;
    log.react = [self](ContactLog& me, const engine::Collision& c) {
      me.scene().destroy(self ? me.gameObject() : *c.other.get());
    };
    shot->addComponent<ContactLog>();  // a second listener on the same object
  });
  engine::Ref<GameObject> shotRef(shot), targetRef(target);
  auto* shotLog = shot->getComponent<ContactLog>();
  auto* second = shot->getComponents<ContactLog>()[1];
  auto* targetLog = target->getComponent<ContactLog>();
  ASSERT_TRUE(stepUntil([&] { return !shotRef || !targetRef; }, 100));

  // The one destroyed in the handler hears nothing after that; the other side still hears it.
  if (GetParam().destroySelf) {
    EXPECT_EQ(targetLog->hits.size(), 1u);
  } else {
    ASSERT_TRUE(shotRef);
    EXPECT_EQ(shotLog->hits.size(), 1u);
    EXPECT_EQ(second->hits.size(), 1u);
  }
  step(20);  // the survivor flies on or stays, with no body left behind
  EXPECT_EQ(physics().bodyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactDestroyTest,
                         ::testing::Values(DestroyCase{"self", true}, DestroyCase{"other", false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
