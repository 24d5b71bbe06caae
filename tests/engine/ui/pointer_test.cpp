/*
 * Checks how mouse and touch input reaches UI elements: which one is hit, which handler gets the
 * event, and in what order events arrive. Tests build a canvas with load, feed input in screen
 * pixels and step frames to have it handled, or use the click and tap helpers. Results come back
 * through click counters and logs that the handlers write to, so these are declared before the
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// Writes "name:event" lines for every pointer event it gets.
void record(GameObject& o, std::vector<std::string>& log) {
  auto& t = o.addComponent<EventTrigger>();
  // The handlers keep their own copy of the name, since this local ends with the call. They hold
  // the log by reference, so it must still exist whenever an event arrives.
  const std::string n = o.name();
  t.onEnter = [&log, n](const PointerEvent&) { log.push_back(n + ":enter"); };
  t.onExit = [&log, n](const PointerEvent&) { log.push_back(n + ":exit"); };
  t.onDown = [&log, n](const PointerEvent&) { log.push_back(n + ":down"); };
  t.onUp = [&log, n](const PointerEvent&) { log.push_back(n + ":up"); };
  t.onClick = [&log, n](const PointerEvent&) { log.push_back(n + ":click"); };
}

// The counter is held by reference, and several buttons may share one.
Button& addButton(GameObject& o, int& clicks) {
  auto& b = o.addComponent<Button>();
  b.onClick = [&clicks] { ++clicks; };
  return b;
}

}  // namespace

class PointerRouting : public testing_support::UiFixture {};

TEST_F(PointerRouting, TopmostElementTakesTheClickAndCoversWhatIsBelow) {
  int below = 0, above = 0, other = 0;
  load("ui", [&](Scene& s) {
    GameObject& lowCanvas = addCanvas(s, 0, "low").gameObject();
    // Created first but sorted above: canvases draw by sortOrder.
    GameObject& highCanvas = addCanvas(s, 1, "high").gameObject();
    addButton(addImage(s, "overlay", highCanvas, {900, 300}, {100, 100}), other);
    addButton(addImage(s, "below", lowCanvas, {600, 300}, {200, 100}), below);
    addButton(addImage(s, "above", lowCanvas, {700, 300}, {200, 100}), above);  // later sibling: on top
    // Shares the counter of "below" and lies exactly under the overlay, so a click that leaked
    // through would raise that count to 2.
    addButton(addImage(s, "hidden", lowCanvas, {900, 300}, {100, 100}), below);
  });
  // "below" spans x = 500 to 700 and "above" 600 to 800, so 650 hits both and 520 further down
  // hits one.
  click({650, 300});  // both lie here
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  click({520, 300});  // only the lower one
  EXPECT_EQ(below, 1);
  click({900, 300});  // the higher canvas covers the lower one
  EXPECT_EQ(other, 1);
  EXPECT_EQ(below, 1);

  // Drawing order matches: the low canvas first, its children in sibling order.
  std::vector<std::string> order;
  // "hidden" is expected in the list too: being covered takes away its clicks, not its drawing.
  for (const auto& c : ui.drawList()) order.push_back(c.objectName);
  EXPECT_EQ(order, (std::vector<std::string>{"below", "above", "hidden", "overlay"}));
}

TEST_F(PointerRouting, EventsBubbleToTheNearestHandlerAndTextLetsThePointerThrough) {
  int clicks = 0;
  Button* button = nullptr;
  load("ui", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    GameObject& b = addImage(s, "button", canvas, {640, 360}, {300, 100});
    button = &addButton(b, clicks);
    addImage(s, "icon", b, {560, 360}, {50, 50});  // raycast target without handler
    auto& label = s.createObject("label", &b).addComponent<Text>();
    label.gameObject().addComponent<RectTransform>().sizeDelta = {300, 100};
    label.text = "PLAY";
  });
  click({560, 360});
  // The icon spans x = 535 to 585, so the first click lands on it and has to climb to the button.
  // This one misses the icon but is still within the label, which is as wide as the button.
  click({700, 360});
  EXPECT_EQ(clicks, 2);

  // Disabled or not interactable: no click. The parent handler is the only one.
  button->interactable = false;
  click({640, 360});
  button->interactable = true;
  button->setEnabled(false);
  click({640, 360});
  // Covers both blocked clicks at once: the count has not moved since the first two.
  EXPECT_EQ(clicks, 2);
  button->setEnabled(true);
  click({640, 360});
  EXPECT_EQ(clicks, 3);
}

TEST_F(PointerRouting, EnterAndExitFollowTheHoveredHierarchy) {
  std::vector<std::string> log;
  load("ui", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    GameObject& parent = addImage(s, "parent", canvas, {640, 360}, {400, 200});
    record(parent, log);
    record(addImage(s, "child", parent, {740, 360}, {100, 100}), log);
  });
  input.mouseMove({740, 360});
  step();
  // The child is nested in the parent, so pointing at it hovers both, and the inner one is told
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "parent:enter"}));
  log.clear();
  // Still inside the parent, which spans x = 440 to 840, but left of the child, which starts at
  // 690. The parent stays hovered and gets neither an exit nor a second enter.
  input.mouseMove({500, 360});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"child:exit"}));
  log.clear();
  input.mouseMove({100, 100});
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent:exit"}));
}

TEST_F(PointerRouting, ReleaseAwayFromThePressedElementIsNoClick) {
  std::vector<std::string> log;
  load("ui", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    record(addImage(s, "a", canvas, {400, 360}, {100, 100}), log);
    record(addImage(s, "b", canvas, {800, 360}, {100, 100}), log);
  });
  input.mouseDown({400, 360});
  step();
  input.mouseUp({800, 360});
  step();
  // Hovering is updated before the release is handled, so "a:up" comes last. The release goes to
  // the element that was pressed, and "b" gets neither an up nor a click.
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(PointerRouting, TapsWithinOneFrameClickOnce) {
  int clicks = 0;
  load("ui", [&](Scene& s) { addButton(addImage(s, "b", addCanvas(s).gameObject(), {640, 360}, {100, 100}), clicks); });
  // The button is up again when the frame reads its input, so looking at the final state alone
  // would miss the press.
  input.next([](InputState& st) {
    st.setMousePosition({640, 360});
    st.setMouseButton(0, true);
    st.setMouseButton(0, false);
  });
  step();
  EXPECT_EQ(clicks, 1);
  input.next([](InputState& st) {
    st.touchDown(3, {640, 360});
    st.touchUp(3, {640, 360});
  });
  // The second frame gives a repeated click from the same tap the chance to show up in the count.
  step(2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, EachFingerIsItsOwnPointer) {
  int taps = 0;
  std::vector<std::string> log;
  load("ui", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    record(addImage(s, "fire", canvas, {1100, 150}, {150, 150}), log);
    addButton(addImage(s, "pause", canvas, {100, 650}, {80, 80}), taps);
  });
  input.touchDown(0, {1100, 150});  // holds the fire button
  step();
  tap(1, {100, 650});               // meanwhile a second finger taps pause
  EXPECT_EQ(taps, 1);
  // The other finger's press and release must leave no trace here, above all no exit, because the
  // first finger still holds the button.
  EXPECT_EQ(log, (std::vector<std::string>{"fire:enter", "fire:down"}));
  input.touchUp(0, {1100, 150});
  step(3);
  // The exit follows the click because a lifted finger no longer hovers over anything.
  EXPECT_EQ(log, (std::vector<std::string>{"fire:enter", "fire:down", "fire:up", "fire:click", "fire:exit"}));
  // The first finger also moves the mouse; that echo must not click again.
  tap(0, {100, 650});
  step(2);
  EXPECT_EQ(taps, 2);
}

TEST_F(PointerRouting, DragGoesToThePressedElementWithItsDelta) {
  std::vector<glm::vec2> deltas;
  load("ui", [&](Scene& s) {
    GameObject& o = addImage(s, "knob", addCanvas(s).gameObject(), {640, 360}, {100, 100});
    o.addComponent<EventTrigger>().onDrag = [&](const PointerEvent& e) { deltas.push_back(e.delta); };
  });
  input.mouseDown({640, 360});
  step();
  input.mouseMove({700, 380});  // far outside the element: still its drag
  step();
  input.mouseMove({900, 380});
  step();
  input.mouseUp({900, 380});
  step();
  input.mouseMove({950, 380});
  step();
  // Neither the press nor the move after the release counts as a drag. Deltas run from the
  // previous position, not from the press: 700 - 640 = 60, then 900 - 700 = 200.
  ASSERT_EQ(deltas.size(), 2u);
  EXPECT_EQ(deltas[0], glm::vec2(60, 20));
  EXPECT_EQ(deltas[1], glm::vec2(200, 0));
}

TEST_F(PointerRouting, InactiveElementsAreNotHit) {
  int front = 0, back = 0;
  GameObject* frontObject = nullptr;
  load("ui", [&](Scene& s) {
    GameObject& canvas = addCanvas(s).gameObject();
    addButton(addImage(s, "back", canvas, {640, 360}, {100, 100}), back);
    frontObject = &addImage(s, "front", canvas, {640, 360}, {100, 100});
    addButton(*frontObject, front);
  });
  // As the later sibling it would take the click while active, so the count of "back" shows that
  // it is skipped.
  frontObject->setActive(false);
  click({640, 360});
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 0);
}
