// References read as empty once their target is destroyed, even when the slot is reused.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

class Thing : public engine::Component {};

class HandleTest : public testing_support::EngineFixture {};

TEST_F(HandleTest, RefsToObjectsAndComponentsGoEmptyOnDestroyAndStayEmptyAfterSlotReuse) {
  engine::GameObject* o = nullptr;
  load("s", [&](engine::Scene& s) {
    o = &s.createObject("o");
    o->addComponent<Thing>();
  });
  engine::Ref<engine::GameObject> objRef(o);
  engine::Ref<Thing> compRef(o->getComponent<Thing>());
  engine::Ref<engine::Component> baseRef = compRef;
  EXPECT_TRUE(baseRef.as<Thing>());
  scene().destroy(*o);
  EXPECT_TRUE(objRef);  // destruction waits for the end of the frame
  step(1);
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(compRef.get(), nullptr);
  // New objects reuse the freed slots with a new generation.
  for (int i = 0; i < 8; ++i) scene().createObject("n").addComponent<Thing>();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
}

TEST_F(HandleTest, EmptyRefsAndComponentRemoval) {
  engine::Ref<Thing> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.get(), nullptr);
  engine::GameObject* o = nullptr;
  load("s", [&](engine::Scene& s) { o = &s.createObject("o"); });
  Thing& t = o->addComponent<Thing>();
  engine::Ref<Thing> r(t);
  scene().destroy(t);
  step(1);
  EXPECT_FALSE(r);
  EXPECT_EQ(o->getComponent<Thing>(), nullptr);
}

}  // namespace
