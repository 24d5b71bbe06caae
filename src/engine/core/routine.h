// Routines: C++20 coroutines resumed by the frame loop.
//
//   engine::Routine Typewriter::type() {
//     for (char c : message) { append(c); co_await engine::nextFrame(); co_await engine::seconds(0.2f); }
//   }
//   startRoutine("type", type());
//
// seconds() counts game time (it stands still at time scale 0); realSeconds()
// counts real time.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    float seconds = 0.0f;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs to the next suspension point; returns what it now waits for.
  RoutineWait step(float& seconds) {
    handle_.promise().wait = RoutineWait::None;
    handle_.resume();
    seconds = handle_.promise().seconds;
    return handle_.done() ? RoutineWait::None : handle_.promise().wait;
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = wait;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter nextFrame() { return {RoutineWait::NextFrame, 0.0f}; }
inline RoutineAwaiter seconds(float s) { return {RoutineWait::GameSeconds, s}; }
inline RoutineAwaiter realSeconds(float s) { return {RoutineWait::RealSeconds, s}; }

}  // namespace engine
