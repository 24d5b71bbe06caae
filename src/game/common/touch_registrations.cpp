/*
 * Remembers the ids the dispatcher returns, so that one owner's handlers can be withdrawn without
 * disturbing others.
 */
#include "game/common/touch_registrations.h"

#include "engine/core/component.h"
#include "engine/input/input_state.h"
#include "kit/touch_dispatcher.h"

namespace game {

void TouchRegistrations::registerAll(engine::Component& owner, const TouchHandlers& h) {
  kit::TouchDispatcher& touches = kit::TouchDispatcher::of(owner.engine());
  touches.setMouseSimulation(true);
  // Holds pointers into `h`, used only during this call. An unset handler adds no id, so ids_ may
  // gain fewer than five.
  const std::pair<engine::TouchPhase, const TouchHandler*> phases[] = {
      {engine::TouchPhase::Began, &h.began},         {engine::TouchPhase::Ended, &h.ended},
      {engine::TouchPhase::Cancelled, &h.cancelled}, {engine::TouchPhase::Moved, &h.moved},
      {engine::TouchPhase::Stationary, &h.stationary},
  };
  for (const auto& [phase, handler] : phases)
    if (*handler) ids_.push_back(touches.add(phase, owner, *handler));
}

void TouchRegistrations::removeAll(engine::Engine& engine) {
  // Since ids_ is emptied below, a repeated call does nothing and registerAll may be used again.
  if (ids_.empty()) return;
  kit::TouchDispatcher& touches = kit::TouchDispatcher::of(engine);
  for (int id : ids_) touches.remove(id);
  ids_.clear();
}

}  // namespace game
