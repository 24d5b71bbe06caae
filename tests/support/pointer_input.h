// FrameInput with mouse and finger helpers, attached to an engine for its life.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "support/frame_input.h"

namespace testing_support {

// Each helper only queues a change. The next poll applies the whole queue in order, so a down and
// an up queued before the same step both land in one frame.
class PointerInput : public FrameInput {
 public:
  // The engine is given the address of this object, hence the detaching in the destructor and the
  // ban on copies. The engine must outlive it.
  explicit PointerInput(engine::Engine& e) : engine_(e) { e.setInputSource(this); }
  ~PointerInput() override { engine_.setInputSource(nullptr); }
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // Screen pixels, origin bottom left.
  void mouseMove(glm::vec2 p) { next([p](engine::InputState& s) { s.setMousePosition(p); }); }
  void mouseDown(glm::vec2 p) {
    // The position is set before the button, so the press already happens at p.
    next([p](engine::InputState& s) { s.setMousePosition(p); s.setMouseButton(0, true); });
  }
  void mouseUp(glm::vec2 p) {
    next([p](engine::InputState& s) { s.setMousePosition(p); s.setMouseButton(0, false); });
  }
  // Captured by value, since the lambda runs after this call has returned.
  void touchDown(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchDown(id, p); }); }
  void touchMove(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchMove(id, p); }); }
  void touchUp(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchUp(id, p); }); }

 private:
  engine::Engine& engine_;
};

}  // namespace testing_support
