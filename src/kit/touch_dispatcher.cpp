#include "kit/touch_dispatcher.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace kit {

using engine::TouchPhase;

namespace {

// Input positions are pixels from the bottom left; handlers get them from the top left.
glm::vec2 topLeftPosition(glm::vec2 bottomLeft, float screenHeight) {
  return {bottomLeft.x, screenHeight - bottomLeft.y};
}

}  // namespace

TouchDispatcher& TouchDispatcher::of(engine::Engine& engine) {
  if (auto* d = engine.subsystem<TouchDispatcher>()) return *d;
  return engine.addSubsystem<TouchDispatcher>();
}

int TouchDispatcher::add(TouchPhase phase, engine::Component& owner, TouchHandler handler) {
  const int id = nextId_++;
  registrations_.push_back({id, phase, engine::Ref<engine::Component>(owner), std::move(handler), false});
  return id;
}

void TouchDispatcher::remove(int id) {
  for (Registration& r : registrations_)
    if (r.id == id) r.removed = true;
  if (dispatching_ == 0) prune();
}

std::size_t TouchDispatcher::handlerCount() const {
  return static_cast<std::size_t>(std::count_if(registrations_.begin(), registrations_.end(),
                                                [](const Registration& r) { return !r.removed && r.owner; }));
}

void TouchDispatcher::prune() {
  registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                      [](const Registration& r) { return r.removed || !r.owner; }),
                       registrations_.end());
}

void TouchDispatcher::deliver(TouchPhase phase, int fingerId, glm::vec2 pos, std::size_t count) {
  // By index and up to the count taken before delivery: handlers may add and
  // remove registrations while this runs.
  for (std::size_t i = 0; i < count && i < registrations_.size(); ++i) {
    const Registration& r = registrations_[i];
    if (r.removed || r.phase != phase) continue;
    const engine::Component* owner = r.owner.get();
    // Gone, or going at the end of this frame.
    if (!owner || engine::Dispatch::destroyPending(*owner) || owner->gameObject().destroyPending()) continue;
    const TouchHandler handler = r.handler;  // a copy: the handler may remove itself
    handler(fingerId, pos);
  }
}

void TouchDispatcher::simulateMouse(const engine::InputState& input, float screenHeight, std::size_t count) {
  const glm::vec2 mouse = input.mousePosition();
  const glm::vec2 pos = topLeftPosition(mouse, screenHeight);
  const bool held = input.mouseButton(0);
  if (!simulatedDown_) {
    if (held || input.mouseButtonDown(0)) {
      deliver(TouchPhase::Began, 0, pos, count);
      simulatedDown_ = true;
      if (!held) {  // pressed and released within the frame
        deliver(TouchPhase::Ended, 0, pos, count);
        simulatedDown_ = false;
      }
    }
  } else if (held) {
    deliver(mouse != lastMouse_ ? TouchPhase::Moved : TouchPhase::Stationary, 0, pos, count);
  } else {
    deliver(TouchPhase::Ended, 0, pos, count);
    simulatedDown_ = false;
  }
  lastMouse_ = mouse;
}

void TouchDispatcher::beginFrame(engine::Engine& engine) {
  const engine::InputState& input = engine.input();
  const auto screenHeight = static_cast<float>(engine.platform().screenHeight());
  const std::size_t count = registrations_.size();
  ++dispatching_;
  if (!input.touches().empty()) {
    // Real fingers win. A touch also presses the mouse (touchesDriveMouse), so
    // the mouse is not simulated on top of it; a simulated finger still down
    // is cancelled.
    if (simulatedDown_) {
      deliver(TouchPhase::Cancelled, 0, topLeftPosition(input.mousePosition(), screenHeight), count);
      simulatedDown_ = false;
    }
    // Phase by phase (began, moved, stationary, ended, cancelled), fingers in
    // the order they went down. A copy: handlers may feed input.
    std::vector<engine::Touch> touches = input.touches();
    std::stable_sort(touches.begin(), touches.end(),
                     [](const engine::Touch& a, const engine::Touch& b) { return a.phase < b.phase; });
    for (const engine::Touch& t : touches)
      deliver(t.phase, t.fingerId, topLeftPosition(t.position, screenHeight), count);
    suppressMouse_ = true;
  } else if (mouseSimulation_) {
    // A press held over from a frame with real touches (a touch's own mouse
    // press, when the platform reports the release late) is not a new finger
    // until it is released.
    if (suppressMouse_ && input.mouseButton(0)) {
      lastMouse_ = input.mousePosition();
    } else {
      suppressMouse_ = false;
      simulateMouse(input, screenHeight, count);
    }
  } else {
    simulatedDown_ = false;
  }
  --dispatching_;
  prune();
}

}  // namespace kit
