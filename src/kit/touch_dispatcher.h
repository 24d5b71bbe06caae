// Per-finger touch events for components. Each frame, right after input is
// read, every touch is handed to the handlers registered for its phase, with
// its position in pixels from the top left of the screen; touches go in phase
// order (began, moved, stationary, ended, cancelled), and within a phase in
// the order the fingers went down. With mouse simulation on, the left mouse
// button acts as finger 0 while no real finger is down.
#pragma once
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/input/input_state.h"

namespace kit {

using TouchHandler = std::function<void(int fingerId, glm::vec2 posTopLeft)>;

class TouchDispatcher : public engine::Subsystem {
 public:
  // The engine's dispatcher, added on first use when the app has not added one.
  static TouchDispatcher& of(engine::Engine& engine);

  void setMouseSimulation(bool on) { mouseSimulation_ = on; }

  // The handler runs only while owner exists. Returns an id for remove();
  // a handler added during delivery gets events from the next frame on.
  int add(engine::TouchPhase phase, engine::Component& owner, TouchHandler handler);
  // Safe at any time: twice, for a gone owner, or from inside a handler
  // (a removed handler gets no further events, not even this frame's).
  void remove(int id);
  std::size_t handlerCount() const;

  void beginFrame(engine::Engine& engine) override;
  void sceneUnloading(engine::Engine&, engine::Scene&) override { prune(); }

 private:
  struct Registration {
    int id = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Ref<engine::Component> owner;
    TouchHandler handler;
    bool removed = false;
  };
  void deliver(engine::TouchPhase phase, int fingerId, glm::vec2 posTopLeft, std::size_t count);
  void simulateMouse(const engine::InputState& input, float screenHeight, std::size_t count);
  void prune();

  std::vector<Registration> registrations_;
  int nextId_ = 1;
  int dispatching_ = 0;  // nesting depth of deliveries: prune only outside them
  bool mouseSimulation_ = false;
  bool simulatedDown_ = false;
  bool suppressMouse_ = false;  // the mouse press came with real touches

  glm::vec2 lastMouse_{0.0f};
};

}  // namespace kit
