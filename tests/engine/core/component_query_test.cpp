// Scene-wide component queries stay true as components are added, destroyed
// (mid-frame too), disabled and their objects deactivated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// A second base ahead of Component, so a query through it needs an adjusted pointer.
struct Tagged {
  virtual ~Tagged() = default;
  std::string id;
};

class Marker : public Tagged, public Component {
 public:
  explicit Marker(std::string name) { id = std::move(name); }
};
class SubMarker : public Marker {
 public:
  using Marker::Marker;
  std::function<void(SubMarker&)> onUpdate;

 protected:
  void update() override {
    if (onUpdate) onUpdate(*this);
  }
};
class Unrelated : public Component {};

// What the queries must answer: every live component tested in creation order.
std::vector<std::string> scanned(const engine::Scene& s, bool includeInactive) {
  std::vector<std::string> out;
  for (Component* c : s.components())
    if (c && (includeInactive || c->gameObject().activeInHierarchy()))
      if (auto* t = dynamic_cast<Tagged*>(c)) out.push_back(t->id);
  return out;
}
std::vector<std::string> queried(const engine::Scene& s, bool includeInactive) {
  std::vector<std::string> out;
  for (Tagged* t : s.findComponents<Tagged>(includeInactive)) out.push_back(t->id);
  return out;
}

class ComponentQueryTest : public testing_support::EngineFixture {
 protected:
  void expectQueriesMatchScan(const std::vector<std::string>& active, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(queried(scene(), false), active);
    EXPECT_EQ(queried(scene(), true), scanned(scene(), true));
    EXPECT_EQ(queried(scene(), false), scanned(scene(), false));
    Tagged* first = scene().findComponent<Tagged>();
    EXPECT_EQ(first ? first->id : "", active.empty() ? "" : active.front());
  }
};

TEST_F(ComponentQueryTest, FollowsAddDestroyAndDeactivationInCreationOrder) {
  GameObject *a = nullptr, *b = nullptr, *child = nullptr;
  load("s", [&](engine::Scene& s) {
    a = &s.createObject("a");
    a->addComponent<Marker>("a1");
    a->addComponent<Unrelated>();
    b = &s.createObject("b");
    b->addComponent<SubMarker>("b1");
    child = &s.createObject("c", b);
    child->addComponent<Marker>("c1");
  });
  expectQueriesMatchScan({"a1", "b1", "c1"}, "after load");

  a->addComponent<SubMarker>("a2");  // after the first query: joins in creation order
  scene().createObject("d").addComponent<Marker>("d1");
  expectQueriesMatchScan({"a1", "b1", "c1", "a2", "d1"}, "added after the first query");

  b->setActive(false);  // takes its child out of the active answer, not the inactive one
  expectQueriesMatchScan({"a1", "a2", "d1"}, "parent deactivated");
  b->setActive(true);

  // Destroyed mid-frame by another component's update: gone once the frame ends.
  auto& killer = *b->getComponent<SubMarker>();
  killer.onUpdate = [&](SubMarker& self) {
    self.scene().destroy(*a->getComponent<Marker>());
    self.scene().destroy(*child);
    self.onUpdate = nullptr;
  };
  step(1);
  expectQueriesMatchScan({"b1", "a2", "d1"}, "destroyed mid-frame");

  scene().destroy(*b);
  step(1);
  a->addComponent<Marker>("a3");
  expectQueriesMatchScan({"a2", "d1", "a3"}, "object destroyed, then one added");
}

TEST_F(ComponentQueryTest, DisabledComponentsStillAnswerLikeTheScan) {
  Marker* m = nullptr;
  load("s", [&](engine::Scene& s) { m = &s.createObject("a").addComponent<Marker>("a1"); });
  m->setEnabled(false);  // enabled-ness is the caller's filter, as with a scan
  expectQueriesMatchScan({"a1"}, "disabled");
}

TEST_F(ComponentQueryTest, ANewSceneStartsWithFreshAnswers) {
  load("one", [](engine::Scene& s) { s.createObject("a").addComponent<Marker>("one"); });
  expectQueriesMatchScan({"one"}, "first scene");
  load("two", [](engine::Scene& s) { s.createObject("a").addComponent<Marker>("two"); });
  expectQueriesMatchScan({"two"}, "second scene");
}

}  // namespace
