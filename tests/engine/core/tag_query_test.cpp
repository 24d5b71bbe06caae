// Finds by tag stay true as objects are made, retagged, deactivated and
// destroyed, answering in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (const GameObject* o : objects) out.push_back(o->name());
  return out;
}

class TagQueryTest : public testing_support::EngineFixture {
 protected:
  void expectAnswers(const std::string& tag, const std::vector<std::string>& expected, const std::string& when) {
    SCOPED_TRACE(when + ", tag " + tag);
    EXPECT_EQ(names(scene().findAllWithTag(tag)), expected);
    const GameObject* first = scene().findWithTag(tag);
    EXPECT_EQ(first ? first->name() : "", expected.empty() ? "" : expected.front());
  }
};

TEST_F(TagQueryTest, FollowsRetagsDeactivationAndDestroysInCreationOrder) {
  GameObject *a = nullptr, *b = nullptr, *c = nullptr, *wing = nullptr;
  load("s", [&](engine::Scene& s) {
    a = &s.createObject("a");
    b = &s.createObject("b");
    wing = &s.createObject("wing", b);
    c = &s.createObject("c");
    for (GameObject* o : {a, b, wing, c}) o->setTag("Enemy");
  });
  expectAnswers("Enemy", {"a", "b", "wing", "c"}, "after load");

  // Retagged away and back: it takes its place by creation order again, not the end.
  a->setTag("Player");
  expectAnswers("Enemy", {"b", "wing", "c"}, "retagged away");
  expectAnswers("Player", {"a"}, "retagged away");
  a->setTag("Enemy");
  expectAnswers("Enemy", {"a", "b", "wing", "c"}, "retagged back");
  expectAnswers("Player", {}, "retagged back");

  b->setActive(false);  // its child goes with it
  expectAnswers("Enemy", {"a", "c"}, "parent deactivated");
  b->setActive(true);

  scene().createObject("d").setTag("Enemy");
  scene().destroy(*b);  // gone from the answers at once, and its child with it
  expectAnswers("Enemy", {"a", "c", "d"}, "destroy pending");
  step(1);
  expectAnswers("Enemy", {"a", "c", "d"}, "destroyed");
  expectAnswers("Untagged", {}, "destroyed");
}

TEST_F(TagQueryTest, ANewSceneAnswersOnlyForItsOwnObjects) {
  load("one", [](engine::Scene& s) { s.createObject("first").setTag("Player"); });
  expectAnswers("Player", {"first"}, "first scene");
  load("two", [](engine::Scene& s) { s.createObject("second").setTag("Player"); });
  expectAnswers("Player", {"second"}, "second scene");
}

}  // namespace
