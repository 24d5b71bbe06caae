// The autopilot plays the player's controls: what a behaviour holds becomes
// presses, holds and releases in the input state; a panel that pauses the
// game (out of missiles, guided missiles or boosts, the pause menu) is closed
// with a tap before anything else; a paused game gets no other
// input; the first behaviour that knows the flight flies it.
#include "game/autopilot/autopilot.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/hud/hud_control_names.h"
#include "support/engine_fixture.h"

namespace {

using game::autopilot::applyControls;
using game::autopilot::Autopilot;
using game::autopilot::PilotBehaviour;
using game::autopilot::PilotControls;

// Steps one InputState by hand, with no engine. Each row's `before` is the `now` of the row above,
// so the rows are consecutive frames of one press and can't be reordered: an edge such as keyDown
// shows only on the frame where the two differ.
TEST(PilotControls, ChangesBecomeEdgesAndHoldsStayQuiet) {
  engine::InputState state;
  PilotControls none, held, moved;
  held.hold(engine::Key::E);
  held.fire1 = true;
  held.touch(1, {100, 200});
  held.horizontal = 2.0f;  // clamped
  held.vertical = -0.25f;
  moved = held;
  moved.touch(1, {140, 200});

  // Holds references, so `none`, `held` and `moved` must outlive the table, and changing one of
  // them later would change the rows too.
  struct Frame {
    const PilotControls& before;
    const PilotControls& now;
    bool keyDown, keyHeld, keyUp, fireDown, fireHeld;
    int touches;
    engine::TouchPhase phase;
  };
  const Frame frames[] = {
      {none, held, true, true, false, true, true, 1, engine::TouchPhase::Began},
      {held, held, false, true, false, false, true, 1, engine::TouchPhase::Stationary},
      {held, moved, false, true, false, false, true, 1, engine::TouchPhase::Moved},
      {moved, none, false, false, true, false, false, 1, engine::TouchPhase::Ended},
  };
  double now = 0.0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(now);
    // The order matters: the frame is opened, the controls are written into it, and endFeed closes
    // it before anything is read. The clock moves by the same 0.02 s that endFeed is given.
    state.beginFrame(now += 0.02);
    applyControls(f.before, f.now, state);
    state.endFeed(0.02f);
    EXPECT_EQ(state.keyDown(engine::Key::E), f.keyDown);
    EXPECT_EQ(state.key(engine::Key::E), f.keyHeld);
    EXPECT_EQ(state.keyUp(engine::Key::E), f.keyUp);
    EXPECT_EQ(state.buttonDown("Fire1"), f.fireDown);
    EXPECT_EQ(state.button("Fire1"), f.fireHeld);
    // Asserted rather than expected, because the next line reads touches()[0]. A lifted finger
    // still counts as one touch, in phase Ended, for the frame it goes up.
    ASSERT_EQ(state.touchCount(), f.touches);
    EXPECT_EQ(state.touches()[0].phase, f.phase);
  }
  EXPECT_FLOAT_EQ(state.axis("Horizontal"), 0.0f) << "a let-go stick is back in the middle";
  // The table ended with everything let go, so the axes need one more press to be read: 2.0 comes
  // out as 1.0, while -0.25 is within range and passes unchanged.
  state.beginFrame(now += 0.02);
  applyControls(none, held, state);
  state.endFeed(0.02f);
  EXPECT_FLOAT_EQ(state.axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(state.axis("Vertical"), -0.25f);
}

// Holds W whenever it flies; fits while `fitting` says so.
class HoldW : public PilotBehaviour {
 public:
  bool fitting = true;
  int begins = 0;
  int flights = 0;
  const char* name() const override { return "hold w"; }
  bool fits(engine::Engine&) const override { return fitting; }
  void begin() override { ++begins; }
  // Counts the frames it was asked to fly, so a test can tell a frame spent on a panel from one
  // spent flying.
  void fly(engine::Engine&, PilotControls& c) override {
    ++flights;
    c.hold(engine::Key::W);
  }
};

class AutopilotTest : public testing_support::EngineFixture {
 protected:
  AutopilotTest() {
    eng().addSubsystem<engine::UiSystem>();
    std::vector<std::unique_ptr<PilotBehaviour>> list;
    list.push_back(std::make_unique<HoldW>());
    list.push_back(std::make_unique<HoldW>());
    // Taken before the list is moved into the pilot. Moving the unique_ptrs leaves the behaviours
    // where they are on the heap, so both pointers hold for as long as the pilot keeps them.
    first = static_cast<HoldW*>(list[0].get());
    second = static_cast<HoldW*>(list[1].get());
    pilot = std::make_unique<Autopilot>(eng(), std::move(list));
    eng().setInputSource(pilot.get());
  }
  // Runs before the members are destroyed and before the base fixture goes, so the engine isn't
  // left with a pointer to a pilot that no longer exists.
  ~AutopilotTest() override { eng().setInputSource(nullptr); }

  // A canvas with a panel and its close button (by default the
  // out-of-missiles panel's), hidden until shown.
  void buildPanel(engine::Scene& s, const char* closeButton = game::hudcontrols::kMissileBundleClose) {
    engine::GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    // The button is a child of the panel, so switching the panel on or off shows or hides both
    // together.
    panel = &s.createObject("Panel", &canvas);
    engine::GameObject& close = s.createObject(closeButton, panel);
    close.addComponent<engine::RectTransform>().sizeDelta = {120, 60};
    close.transform().setLocalPosition({200, -100, 0});
    close.addComponent<engine::Image>();
    close.addComponent<engine::Button>().onClick = [this] {
      ++closes;
      panel->setActive(false);
    };
    panel->setActive(false);
  }

  std::unique_ptr<Autopilot> pilot;
  HoldW* first = nullptr;
  HoldW* second = nullptr;
  engine::GameObject* panel = nullptr;
  int closes = 0;
};

// Both behaviours hold the same key, so the key can't tell who flies; the test goes by flying()
// and by each one's own counters. Clearing `fitting` on the first and then the second walks the
// choice down the list until nobody is left.
TEST_F(AutopilotTest, TheFirstFittingBehaviourFliesAndBeginsAgainWithEachScene) {
  load("a", [](engine::Scene&) {});
  step(3);
  EXPECT_EQ(pilot->flying(), first);
  EXPECT_EQ(first->begins, 1);
  EXPECT_EQ(second->flights, 0);
  EXPECT_TRUE(eng().input().key(engine::Key::W));

  first->fitting = false;
  step();
  EXPECT_EQ(pilot->flying(), second);
  EXPECT_EQ(second->begins, 1);

  second->fitting = false;
  step();
  EXPECT_EQ(pilot->flying(), nullptr);
  EXPECT_FALSE(eng().input().key(engine::Key::W)) << "nobody flying lets go of everything";

  first->fitting = true;
  // Gives the takeover a frame of its own before the reload. The first behaviour's begins then go
  // 1 for the first load, 2 for taking over from nobody, 3 for the reloaded scene.
  step();
  eng().reloadScene();
  step(2);
  EXPECT_EQ(first->begins, 3) << "taking over again and a new scene are both new flights";
}

TEST_F(AutopilotTest, ClosesAShownPanelWithATapBeforeFlying) {
  for (const char* button : {game::hudcontrols::kMissileBundleClose, game::hudcontrols::kGuidedBundleClose,
                             game::hudcontrols::kBoosterBundleClose, game::hudcontrols::kResumeButton}) {
    SCOPED_TRACE(button);
    closes = 0;
    load(std::string("panel ") + button, [this, button](engine::Scene& s) { buildPanel(s, button); });
    step(2);
    // Taken after the pilot has already flown with the panel hidden, so the checks below compare
    // against a running count and not against zero.
    const int flown = first->flights;
    panel->setActive(true);
    step(2);  // the finger goes down, then up: a click
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(first->flights, flown) << "no flying while the panel is up";
    // Four frames with the panel gone must give exactly four more flights: flying resumes on the
    // first of them, and no frame goes to a second tap.
    step(4);
    EXPECT_EQ(closes, 1) << "one tap for one panel";
    EXPECT_EQ(first->flights, flown + 4);
  }
}

TEST_F(AutopilotTest, APausedGameGetsNothingButPanelTaps) {
  load("pause", [this](engine::Scene& s) { buildPanel(s); });
  step(2);
  ASSERT_TRUE(eng().input().key(engine::Key::W));
  eng().setTimeScale(0.0f);
  step();
  EXPECT_FALSE(eng().input().key(engine::Key::W)) << "a held control is let go under a pause";
  panel->setActive(true);
  // Two frames are enough for a tap, as in the test above; the spare ones would show a second tap
  // as closes == 2.
  step(4);
  EXPECT_EQ(closes, 1) << "panels are answered while paused";
  eng().setTimeScale(1.0f);
  step();
  // Checks the press edge, not just the hold: keyDown is true only if W had really been let go
  // during the pause.
  EXPECT_TRUE(eng().input().keyDown(engine::Key::W)) << "pressed afresh after the pause";
}

}  // namespace
