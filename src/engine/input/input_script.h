// Scripted input: a text file of timed events that plays into the InputState,
// for repeatable runs and tests. One event a line, '#' starts a comment:
//
//   0.0  key down w                    key names as keyFromName ("a", "Space", "Escape")
//   1.5  key up w
//   2.0  axis Horizontal 0.5           device axis "Horizontal" or "Vertical", -1..1
//   2.0  mouse move 640 360            pixels, origin bottom left
//   2.0  mouse motion 12 -3            a held cursor's movement, pixels
//   2.1  mouse down 0                  button 0..2; "mouse up 0"
//   2.1  scroll 1                      wheel notches
//   3.0  touch 1 down 100 200          also move X Y, up [X Y], cancel [X Y]
//   3.0  touch 1 path 100 200 -> 400 200 over 0.5   drag between two points; the finger stays down
//   4.0  tilt 0.2 -0.1 -0.9            accelerometer in g
//   5.0  button Fire1 down             "button Fire1 up"
//   6.0  text Ace pilot                typed text to the end of the line, words one space apart
//   7.0  click Sound up                a tap at the centre of the shown control of that name
//   9.0  quit                          ends the run
//   0.0  step 0.016667                 the next frame's time step (recorded runs)
//
// The clock is real time in seconds since the engine started, as passed to
// poll(): frame n of a run with a fixed frame time dt polls at n * dt, and an
// event lands in the first frame whose clock has reached its time. Lines may
// come in any order; events of equal time keep their file order. A control
// changes at most once a frame: a release that follows a press in the same
// frame (a key, a mouse button, "Fire1", a finger) waits for the next frame,
// so every press is seen.
//
// A click is a finger (kClickFinger) put down at the control's centre, found
// by the control locator when the click lands, and lifted the next frame. A
// click whose name the locator cannot find logs one line and is counted.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/input_state.h"

namespace engine {

class ScriptInput : public InputSource {
 public:
  struct KeyEvent { Key key; bool down; };
  struct AxisEvent { std::string axis; float value; };
  struct MouseMoveEvent { glm::vec2 position; };
  struct MouseMotionEvent { glm::vec2 delta; };
  struct MouseButtonEvent { int button; bool down; };
  struct ScrollEvent { float notches; };
  struct TouchEvent {
    int finger;
    TouchPhase phase;  // Began (down), Moved, Ended (up) or Cancelled
    std::optional<glm::vec2> position;  // up and cancel may keep the finger's last position
  };
  struct TouchPathEvent { int finger; glm::vec2 from, to; float duration; };
  struct TiltEvent { glm::vec3 acceleration; };
  struct ButtonEvent { std::string button; bool down; };
  struct TextEvent { std::string utf8; };
  struct ClickEvent { std::string control; };
  struct QuitEvent {};
  // Not an input: the time step of one frame, in the order the frames ran.
  struct StepEvent { float seconds; };
  using Action = std::variant<KeyEvent, AxisEvent, MouseMoveEvent, MouseMotionEvent, MouseButtonEvent, ScrollEvent,
                              TouchEvent, TouchPathEvent, TiltEvent, ButtonEvent, TextEvent, ClickEvent, QuitEvent,
                              StepEvent>;

  struct Event {
    double time = 0.0;
    int line = 0;
    Action action;
  };

  // Limits a script must keep: larger ones are refused whole.
  static constexpr std::size_t kMaxScriptBytes = 16u << 20;
  static constexpr std::size_t kMaxLineBytes = 4096;
  // Malformed lines listed one by one; past these one message counts the rest.
  static constexpr std::size_t kListedErrors = 20;
  // The finger a click taps with, kept clear of the ones scripts and devices use.
  static constexpr int kClickFinger = 1000001;

  // Finds where to tap a control by its name; nullopt when nothing of that
  // name is shown.
  using ControlLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;

  // Parses a whole script. Every malformed line adds one message
  // "NAME:LINE: reason" to errors (up to kListedErrors, then one line
  // "NAME: N more malformed lines not listed"); quoted input in a reason is
  // escaped and cut short. The script is returned only when no line is malformed.
  static std::unique_ptr<ScriptInput> parse(std::string_view text, const std::string& name,
                                            std::vector<std::string>& errors);
  // Reads and parses a regular file or a pipe of at most kMaxScriptBytes;
  // anything else, or a file that cannot be read, is one error.
  static std::unique_ptr<ScriptInput> load(const std::string& path, std::vector<std::string>& errors);

  void poll(InputState& state, double now) override;

  // A script that starts empty and is fed events as they happen (a recording
  // plays what it records through one, so the run and its replay match).
  static std::unique_ptr<ScriptInput> live();
  // Adds an event after the others; its time must not be earlier than theirs.
  void append(double time, Action action);
  // One event as a script line (no newline) that parses back to the same event.
  static std::string format(double time, const Action& action);
  // The frame steps of a recorded run, in frame order.
  std::vector<float> frameSteps() const;

  // Events in time order.
  const std::vector<Event>& events() const { return events_; }
  // Every event has been delivered and no drag is under way.
  bool finished() const { return next_ >= events_.size() && deferred_.empty() && paths_.empty(); }
  // A "quit" event has been delivered.
  bool quitRequested() const { return quit_; }

  // Where clicks find their controls; without one every click misses.
  void setControlLocator(ControlLocator locator) { locator_ = std::move(locator); }
  // Clicks that found no control of their name.
  int missedClicks() const { return missedClicks_; }

 private:
  explicit ScriptInput(std::vector<Event> events) : events_(std::move(events)) {}

  struct ActivePath {
    TouchPathEvent path;
    double start;
  };
  // Applies one event unless it would undo a change made to the same control
  // this frame; returns false when it has to wait for the next frame.
  bool apply(const Event& event, InputState& state);
  void advancePaths(InputState& state, double now);
  void click(const std::string& control, int line, InputState& state);

  std::vector<Event> events_;
  std::size_t next_ = 0;
  std::vector<std::size_t> deferred_;  // indices into events_
  std::vector<ActivePath> paths_;
  std::map<std::string, int> changedThisFrame_;  // control -> how it changed this frame
  bool quit_ = false;
  ControlLocator locator_;
  std::optional<glm::vec2> clickLift_;  // where a click's finger comes up next frame
  int missedClicks_ = 0;
};

}  // namespace engine
