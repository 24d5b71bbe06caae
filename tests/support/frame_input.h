// An input source for tests: what a test queues is fed into the next frame,
// after the frame's input reset, just as a device's events would be.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/input_state.h"

namespace testing_support {

class FrameInput : public engine::InputSource {
 public:
  using Feed = std::function<void(engine::InputState&)>;
  void next(Feed feed) { pending_.push_back(std::move(feed)); }
  void poll(engine::InputState& state, double) override {
    auto feeds = std::move(pending_);
    pending_.clear();
    for (auto& f : feeds) f(state);
  }

 private:
  std::vector<Feed> pending_;
};

// Presses key in one frame and lets it go in the next; step runs one frame.
inline void pressKey(FrameInput& feed, engine::Key key, const std::function<void()>& step) {
  feed.next([key](engine::InputState& in) { in.setKey(key, true); });
  step();
  feed.next([key](engine::InputState& in) { in.setKey(key, false); });
  step();
}

}  // namespace testing_support
