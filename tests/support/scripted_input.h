// Feeds input events to the engine at the right moment of the next frame (an
// InputSource is polled after the frame's edges are cleared).
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/engine.h"

namespace testing_support {

class ScriptedInput : public engine::InputSource {
 public:
  explicit ScriptedInput(engine::Engine& e) : engine_(e) { e.setInputSource(this); }
  ~ScriptedInput() override { engine_.setInputSource(nullptr); }

  // Runs fn on the input state during the next frame's poll.
  void next(std::function<void(engine::InputState&)> fn) { queued_.push_back(std::move(fn)); }

  // Mouse helpers (pixels, origin bottom left).
  void mouseMove(glm::vec2 p) { next([p](engine::InputState& s) { s.setMousePosition(p); }); }
  void mouseDown(glm::vec2 p) {
    next([p](engine::InputState& s) { s.setMousePosition(p); s.setMouseButton(0, true); });
  }
  void mouseUp(glm::vec2 p) {
    next([p](engine::InputState& s) { s.setMousePosition(p); s.setMouseButton(0, false); });
  }
  void touchDown(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchDown(id, p); }); }
  void touchMove(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchMove(id, p); }); }
  void touchUp(int id, glm::vec2 p) { next([=](engine::InputState& s) { s.touchUp(id, p); }); }

  void poll(engine::InputState& state, double) override {
    auto fns = std::move(queued_);
    queued_.clear();
    for (auto& fn : fns) fn(state);
  }

 private:
  engine::Engine& engine_;
  std::vector<std::function<void(engine::InputState&)>> queued_;
};

}  // namespace testing_support
