// The touch pattern every touch component follows: when first enabled it
// switches on the dispatcher's mouse simulation and registers one handler per
// phase; when destroyed it removes exactly those registrations.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "kit/touch_dispatcher.h"

namespace game {

// Handlers get the finger id and the position in pixels from the top left.
using kit::TouchHandler;

struct TouchHandlers {
  TouchHandler began;
  TouchHandler ended;
  TouchHandler cancelled;
  TouchHandler moved;
  TouchHandler stationary;
};

class TouchRegistrations {
 public:
  template <class Owner>
  using PhaseMethod = void (Owner::*)(int fingerId, glm::vec2 pos);

  // Registers every handler that is set, in the order began, ended, cancelled, moved, stationary.
  void registerAll(engine::Component& owner, const TouchHandlers& handlers);
  // Registers one of the owner's methods for each phase, in the same order.
  template <class Owner>
  void registerMethods(Owner& owner, PhaseMethod<Owner> began, PhaseMethod<Owner> ended, PhaseMethod<Owner> cancelled,
                       PhaseMethod<Owner> moved, PhaseMethod<Owner> stationary) {
    const auto forward = [&owner](PhaseMethod<Owner> method) -> TouchHandler {
      return [&owner, method](int fingerId, glm::vec2 pos) { (owner.*method)(fingerId, pos); };
    };
    registerAll(owner, {forward(began), forward(ended), forward(cancelled), forward(moved), forward(stationary)});
  }
  void removeAll(engine::Engine& engine);

 private:
  std::vector<int> ids_;
};

}  // namespace game
