/*
 * Turns the text of an input script into timed events and plays them into an InputState frame by
 * frame. load() reads a file or pipe within a size limit and passes it to parse(), which splits
 * each line into Words, builds one Action from them and sorts the events by time. poll() then runs
 * once per frame: it ends the last click, moves fingers along their paths and applies what is due,
 * putting off an event whose control has already changed too much this frame. A recording uses the
 * same player through live() and append(), and format() writes an action in the syntax that
 * parse() reads.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

// Frame clocks add up float frame times, so an event due at 1.5 s must still
// land in the frame whose clock reads 1.4999999.
constexpr double kClockSlack = 1e-4;

// Thrown by Words and the parse functions below and caught in parse() for each line, so a bad line
// is reported and the lines after it are still checked.
struct ParseError {
  std::string reason;
};

// Whitespace-separated words of one line, read front to back.
class Words {
 public:
  explicit Words(const std::string& line) {
    std::istringstream in(line);
    for (std::string w; in >> w;) words_.push_back(w);
  }
  bool done() const { return pos_ >= words_.size(); }
  // Needs a word to be left: callers check done() first.
  const std::string& peek() const { return words_[pos_]; }

  // Takes the next word; what names the expected thing for the message when the line has run out.
  std::string word(const char* what) {
    if (done()) throw ParseError{std::string("missing ") + what};
    return words_[pos_++];
  }
  double number(const char* what) {
    const std::string w = word(what);
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" is caught by the end check. It
    // also accepts "inf" and "nan" and turns 1e999 into infinity, and isfinite refuses those.
    if (end != w.c_str() + w.size() || w.empty() || !std::isfinite(v))
      throw ParseError{std::string("expected ") + what + ", got " + log::quoted(w)};
    return v;
  }
  // A number that must lie within [-limit, limit]; the default is what a float holds.
  float real(const char* what, float limit = FLT_MAX) {
    const double v = number(what);
    // Compared as a double, before the narrowing, so a value too large for a float is refused here
    // instead of being converted.
    if (std::fabs(v) > limit) {
      char range[64];
      std::snprintf(range, sizeof range, "-%.9g and %.9g", static_cast<double>(limit), static_cast<double>(limit));
      // number() has already stepped past the word, so the one to quote lies just behind pos_.
      throw ParseError{std::string(what) + " must lie between " + range + ", got " + log::quoted(words_[pos_ - 1])};
    }
    return static_cast<float>(v);
  }
  int whole(const char* what) {
    const std::string w = word(what);
    char* end = nullptr;
    const long v = std::strtol(w.c_str(), &end, 10);
    // strtol stops at the ends of long on overflow, and those lie outside this range too, so a
    // number with too many digits is refused like any other that is too large.
    if (end != w.c_str() + w.size() || w.empty() || v < -1000000 || v > 1000000)
      throw ParseError{std::string("expected ") + what + ", got " + log::quoted(w)};
    return static_cast<int>(v);
  }
  glm::vec2 point() {
    const float x = real("an x position in pixels", InputState::kMaxCoordinate);
    const float y = real("a y position in pixels", InputState::kMaxCoordinate);
    return {x, y};
  }
  bool downOrUp(const char* what) {
    const std::string w = word(what);
    if (w == "down") return true;
    if (w == "up") return false;
    throw ParseError{"expected down or up, got " + log::quoted(w)};
  }
  void expect(const char* literal) {
    const std::string w = word(literal);
    if (w != literal) throw ParseError{std::string("expected '") + literal + "', got " + log::quoted(w)};
  }
  // The words left, joined by single spaces.
  std::string rest() {
    // Takes everything that is left, so end() finds nothing more to complain about. Runs of blanks
    // in the line have become single spaces.
    std::string out;
    for (; pos_ < words_.size(); ++pos_) out += (out.empty() ? "" : " ") + words_[pos_];
    return out;
  }
  // Called once an action has its words, so that an extra word makes the line malformed and is not
  // silently dropped.
  void end() {
    if (!done()) throw ParseError{"unexpected " + log::quoted(peek()) + " at the end of the line"};
  }

 private:
  std::vector<std::string> words_;
  std::size_t pos_ = 0;
};

ScriptInput::Action parseTouch(Words& w) {
  const int finger = w.whole("a finger number");
  const std::string verb = w.word("down, move, up, cancel or path");
  if (verb == "down") return ScriptInput::TouchEvent{finger, TouchPhase::Began, w.point()};
  if (verb == "move") return ScriptInput::TouchEvent{finger, TouchPhase::Moved, w.point()};
  if (verb == "up" || verb == "cancel") {
    // An up or cancel may leave out the position: apply() then uses the place where the finger
    // last was.
    ScriptInput::TouchEvent e{finger, verb == "up" ? TouchPhase::Ended : TouchPhase::Cancelled, std::nullopt};
    if (!w.done()) e.position = w.point();
    return e;
  }
  if (verb == "path") {
    // The start point is read here and the rest follows in the order of the line, as in "touch 1
    // path 10 20 -> 30 40 over 0.5".
    ScriptInput::TouchPathEvent p{finger, w.point(), {}, 0.0f};
    w.expect("->");
    p.to = w.point();
    w.expect("over");
    p.duration = w.real("a duration in seconds");
    // Zero is allowed: such a path jumps to its end on the first poll after it began.
    if (p.duration < 0.0f) throw ParseError{"a path cannot take negative time"};
    return p;
  }
  throw ParseError{"unknown touch action " + log::quoted(verb) + " (expected down, move, up, cancel or path)"};
}

// Reads the kind of event and then the words that kind needs. It does not look for leftovers;
// parse() calls end() for that.
ScriptInput::Action parseAction(Words& w) {
  const std::string kind = w.word("an event");
  if (kind == "key") {
    const bool down = w.downOrUp("down or up");
    const std::string name = w.word("a key name");
    const auto key = keyFromName(name);
    if (!key) throw ParseError{"unknown key " + log::quoted(name)};
    return ScriptInput::KeyEvent{*key, down};
  }
  if (kind == "axis") {
    const std::string axis = w.word("an axis name");
    if (axis != "Horizontal" && axis != "Vertical")
      throw ParseError{"unknown axis " + log::quoted(axis) + " (expected Horizontal or Vertical)"};
    return ScriptInput::AxisEvent{axis, w.real("an axis value", 1.0f)};
  }
  if (kind == "mouse") {
    const std::string verb = w.word("move, motion, down or up");
    if (verb == "move") return ScriptInput::MouseMoveEvent{w.point()};
    if (verb == "motion") {
      // Twice the limit of a position, since a move from one end of the range to the other covers
      // -kMaxCoordinate to +kMaxCoordinate.
      const float dx = w.real("a movement in x", 2 * InputState::kMaxCoordinate);
      const float dy = w.real("a movement in y", 2 * InputState::kMaxCoordinate);
      return ScriptInput::MouseMotionEvent{{dx, dy}};
    }
    if (verb == "down" || verb == "up") {
      const int b = w.whole("a mouse button");
      if (b < 0 || b >= InputState::kMouseButtons) throw ParseError{"mouse button must be 0, 1 or 2"};
      return ScriptInput::MouseButtonEvent{b, verb == "down"};
    }
    throw ParseError{"unknown mouse action " + log::quoted(verb) + " (expected move, motion, down or up)"};
  }
  if (kind == "scroll") return ScriptInput::ScrollEvent{w.real("a number of wheel notches", InputState::kMaxScroll)};
  if (kind == "touch") return parseTouch(w);
  if (kind == "tilt") {
    const float x = w.real("a tilt x", InputState::kMaxTilt);
    const float y = w.real("a tilt y", InputState::kMaxTilt);
    const float z = w.real("a tilt z", InputState::kMaxTilt);
    return ScriptInput::TiltEvent{{x, y, z}};
  }
  if (kind == "button") {
    const std::string name = w.word("a button name");
    if (name != "Fire1") throw ParseError{"unknown button " + log::quoted(name) + " (expected Fire1)"};
    return ScriptInput::ButtonEvent{name, w.downOrUp("down or up")};
  }
  if (kind == "text") {
    if (w.done()) throw ParseError{"missing the text to type"};
    return ScriptInput::TextEvent{w.rest()};
  }
  if (kind == "click") {
    if (w.done()) throw ParseError{"missing the name of the control to click"};
    return ScriptInput::ClickEvent{w.rest()};
  }
  if (kind == "quit") return ScriptInput::QuitEvent{};
  if (kind == "step") {
    const float seconds = w.real("a frame time in seconds");
    // Tested after the narrowing to float, so a time like 1e-60, which becomes 0 as a float, is
    // refused as well.
    if (!(seconds > 0.0f && seconds <= 1.0f)) throw ParseError{"a frame time must be above 0 and at most 1 second"};
    return ScriptInput::StepEvent{seconds};
  }
  throw ParseError{"unknown event " + log::quoted(kind) +
                   " (expected key, axis, mouse, scroll, touch, tilt, button, text, click, quit or step)"};
}

// The control an event changes, and how.
struct ControlChange {
  // None marks events that belong to no control: they are neither put off nor hold others back.
  enum Kind { None, Press, Release, Move };
  std::string control;
  Kind kind = None;
};

// Names the control as a string, the key by which poll() and apply() keep its events in order.
// Touches, paths and clicks share the form "touch N", so a path and an up of the same finger wait
// for each other, and a click waits like any touch of kClickFinger. Axis, mouse movement, scroll,
// tilt, text, quit and step events yield None.
ControlChange controlOf(const ScriptInput::Action& action) {
  using K = ControlChange::Kind;
  if (const auto* k = std::get_if<ScriptInput::KeyEvent>(&action))
    return {std::string("key ") + keyName(k->key), k->down ? K::Press : K::Release};
  if (const auto* m = std::get_if<ScriptInput::MouseButtonEvent>(&action))
    return {"mouse " + std::to_string(m->button), m->down ? K::Press : K::Release};
  if (const auto* b = std::get_if<ScriptInput::ButtonEvent>(&action))
    return {"button " + b->button, b->down ? K::Press : K::Release};
  if (const auto* t = std::get_if<ScriptInput::TouchEvent>(&action)) {
    const K kind = t->phase == TouchPhase::Began ? K::Press : t->phase == TouchPhase::Moved ? K::Move : K::Release;
    return {"touch " + std::to_string(t->finger), kind};
  }
  if (const auto* p = std::get_if<ScriptInput::TouchPathEvent>(&action))
    return {"touch " + std::to_string(p->finger), K::Press};
  if (std::holds_alternative<ScriptInput::ClickEvent>(action))
    return {"touch " + std::to_string(ScriptInput::kClickFinger), K::Press};
  return {};
}

// The finger's touch while it is still down, or null. A touch that has ended or been cancelled can
// still be listed in the state, so the phase is checked as well as the id.
const Touch* liveTouch(const InputState& state, int finger) {
  for (const Touch& t : state.touches())
    if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
  return nullptr;
}

}  // namespace

// All or nothing: one malformed line makes the result null, but the whole text is read first so
// that errors can name several lines at once.
std::unique_ptr<ScriptInput> ScriptInput::parse(std::string_view text, const std::string& name,
                                                std::vector<std::string>& errors) {
  std::vector<Event> events;
  std::size_t malformed = 0;
  auto refuse = [&](int lineNo, const std::string& reason) {
    // Counts every bad line but lists only the first kListedErrors; the difference gives the
    // closing "more malformed lines" message.
    if (++malformed <= kListedErrors) errors.push_back(name + ":" + std::to_string(lineNo) + ": " + reason);
  };
  int lineNo = 0;
  // Editors on Windows like to start files with a byte-order mark.
  std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // With <= the loop also visits the empty rest after a final newline, and an empty text once;
  // such a line has no words and is skipped. For "a\n" the second round starts at 2, the size, and
  // sets pos to 3, which ends the loop.
  while (pos <= text.size()) {
    const std::size_t nl = std::min(text.find('\n', pos), text.size());
    const std::string_view raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    // Tested on the view, before the line is copied and split into words.
    if (raw.size() > kMaxLineBytes) {
      refuse(lineNo, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      continue;
    }
    if (raw.find('\0') != std::string_view::npos) {
      refuse(lineNo, "the line holds a NUL byte");
      continue;
    }
    // Without a '#', find gives npos and substr keeps the whole line. The '\r' of a Windows line
    // ending needs no care, as it counts as whitespace when the words are split.
    std::string line(raw.substr(0, raw.find('#')));
    Words words(line);
    if (words.done()) continue;
    try {
      const double t = words.number("a time in seconds");
      if (t < 0.0) throw ParseError{"time cannot be negative"};
      Action action = parseAction(words);
      words.end();
      // The line number stays with the event because click() may have to name it while the script
      // plays.
      events.push_back({t, lineNo, std::move(action)});
    } catch (const ParseError& e) {
      refuse(lineNo, e.reason);
    }
  }
  if (malformed > kListedErrors)
    errors.push_back(name + ": " + std::to_string(malformed - kListedErrors) + " more malformed lines not listed");
  if (malformed > 0) return nullptr;
  // Lines may stand in any order of time, but those with the same time must keep their order in
  // the file: a press and a release both at 2.0 would otherwise be free to swap.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
  return std::unique_ptr<ScriptInput>(new ScriptInput(std::move(events)));
}

std::unique_ptr<ScriptInput> ScriptInput::load(const std::string& path, std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) {
    errors.push_back(path + ": cannot read the input script (" + ec.message() + ")");
    return nullptr;
  }
  // A pipe streams a generated script; anything else that is not a plain file
  // (a directory, a device such as /dev/zero) is no script.
  if (!fs::is_regular_file(status) && !fs::is_fifo(status)) {
    errors.push_back(path + ": an input script must be a regular file or a pipe");
    return nullptr;
  }
  const std::string tooLarge =
      path + ": the input script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
  // When file_size fails it returns the largest value of its type, which would pass for too large;
  // ec, looked at after the call, keeps that case out and leaves the error to the read below.
  if (fs::is_regular_file(status) && fs::file_size(path, ec) > kMaxScriptBytes && !ec) {
    errors.push_back(tooLarge);
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot read the input script");
    return nullptr;
  }
  // Read straight into one buffer; a pipe has no size to check up front, so
  // the limit is checked as it fills.
  constexpr std::size_t kChunk = 1 << 16;
  std::string text;
  // The last read comes up short, which ends the loop, and gcount cuts the buffer to what arrived.
  // A file of 100000 bytes gives 65536 and then 34464.
  while (in) {
    const std::size_t had = text.size();
    text.resize(had + kChunk);
    in.read(text.data() + had, kChunk);
    text.resize(had + static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      errors.push_back(tooLarge);
      return nullptr;
    }
  }
  // Reaching the end sets eof and fail but not bad, so this singles out a real read error, which
  // would otherwise pass as a shorter script.
  if (in.bad()) {
    errors.push_back(path + ": cannot read the input script");
    return nullptr;
  }
  return parse(text, path, errors);
}

// The order matters. The click is lifted and the paths move before the events run, so both count
// as this frame's changes when apply() decides what may still happen to a control. A path that
// starts in this poll makes its first step in the next one.
void ScriptInput::poll(InputState& state, double now) {
  changedThisFrame_.clear();
  if (clickLift_) {  // the last frame's click ends; a click due now waits a frame
    state.touchUp(kClickFinger, *clickLift_);
    changedThisFrame_["touch " + std::to_string(kClickFinger)] = ControlChange::Release;
    clickLift_.reset();
  }
  advancePaths(state, now);

  // Events by index, and each applied from a copy: a recording appends to
  // events_ while its own events play.
  std::vector<std::size_t> due;
  // Events put off earlier go ahead of the newly due ones, which keeps the order of the script,
  // and deferred_ is left empty for the loop below to fill again.
  due.swap(deferred_);
  while (next_ < events_.size() && events_[next_].time <= now + kClockSlack) due.push_back(next_++);

  // Once an event of a control waits, the later ones of that control wait behind it.
  std::vector<std::string> blocked;
  for (const std::size_t index : due) {
    const Event e = events_[index];
    const ControlChange change = controlOf(e.action);
    const bool isBlocked = change.kind != ControlChange::None &&
                           std::find(blocked.begin(), blocked.end(), change.control) != blocked.end();
    // If press, release and press of one key fall due together, the press is applied, the release
    // is refused and the second press waits behind it. The next frame applies the release and the
    // one after that the second press, so the game sees each change in a frame of its own.
    if (isBlocked || !apply(e, state)) {
      deferred_.push_back(index);
      if (change.kind != ControlChange::None) blocked.push_back(change.control);
    }
  }
}

// Returns false, with the state untouched, when the event's control cannot change again this
// frame; poll() then keeps the event for the next one.
bool ScriptInput::apply(const Event& event, InputState& state) {
  const ControlChange change = controlOf(event.action);
  if (change.kind != ControlChange::None) {
    // After a press or release nothing else happens to that control this
    // frame; after a move it may still be released, and move again.
    const auto it = changedThisFrame_.find(change.control);
    if (it != changedThisFrame_.end()) {
      // So after a move, a further move or a release passes, while a press waits.
      const bool toggled = it->second != ControlChange::Move;
      if (toggled || change.kind == ControlChange::Press) return false;
    }
    changedThisFrame_[change.control] = change.kind;
  }

  // A StepEvent matches none of the branches and does nothing here; frameSteps() reads those.
  std::visit(
      [&](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, KeyEvent>) {
          state.setKey(a.key, a.down);
        } else if constexpr (std::is_same_v<T, AxisEvent>) {
          state.setDeviceAxis(a.axis, a.value);
        } else if constexpr (std::is_same_v<T, MouseMoveEvent>) {
          state.setMousePosition(a.position);
        } else if constexpr (std::is_same_v<T, MouseMotionEvent>) {
          state.addMouseMotion(a.delta);
        } else if constexpr (std::is_same_v<T, MouseButtonEvent>) {
          state.setMouseButton(a.button, a.down);
        } else if constexpr (std::is_same_v<T, ScrollEvent>) {
          state.addScroll(a.notches);
        } else if constexpr (std::is_same_v<T, TouchEvent>) {
          const Touch* live = liveTouch(state, a.finger);
          // The position given, else where the finger is now, else the origin if it is not down.
          const glm::vec2 at = a.position ? *a.position : (live ? live->position : glm::vec2(0.0f));
          if (a.phase == TouchPhase::Began) {
            state.touchDown(a.finger, at);
          } else if (a.phase == TouchPhase::Moved) {
            state.touchMove(a.finger, at);
          } else {
            state.touchUp(a.finger, at, a.phase == TouchPhase::Cancelled);
          }
        } else if constexpr (std::is_same_v<T, TouchPathEvent>) {
          // A finger that is already down carries on from the path's start without a new press.
          if (liveTouch(state, a.finger)) {
            state.touchMove(a.finger, a.from);
          } else {
            state.touchDown(a.finger, a.from);
          }
          // A finger follows one path at a time, and the newest wins.
          paths_.erase(std::remove_if(paths_.begin(), paths_.end(),
                                      [&](const ActivePath& p) { return p.path.finger == a.finger; }),
                       paths_.end());
          // Timed from the event, not from the frame that applied it, so a path due at 1.0 and
          // begun in a frame at 1.01 still ends at 1.0 plus its duration.
          paths_.push_back({a, event.time});
        } else if constexpr (std::is_same_v<T, TiltEvent>) {
          state.setTilt(a.acceleration);
        } else if constexpr (std::is_same_v<T, ButtonEvent>) {
          state.setDeviceButton(a.button, a.down);
        } else if constexpr (std::is_same_v<T, TextEvent>) {
          state.addText(a.utf8);
        } else if constexpr (std::is_same_v<T, ClickEvent>) {
          click(a.control, event.line, state);
        } else if constexpr (std::is_same_v<T, QuitEvent>) {
          // Only raises the flag: the other events due in this frame are still applied.
          quit_ = true;
        }
      },
      event.action);
  return true;
}

// Clicks a control by name through locator_, which gives its position. Without a locator, or when
// it finds nothing, the click is counted as missed and logged, and playback goes on with no touch
// made.
void ScriptInput::click(const std::string& control, int line, InputState& state) {
  const std::optional<glm::vec2> at = locator_ ? locator_(control) : std::nullopt;
  if (!at) {
    ++missedClicks_;
    log::warn("Input script line ", line, ": click ", log::quoted(control), " finds no shown control of that name");
    return;
  }
  state.touchDown(kClickFinger, *at);
  // Makes the next poll() lift the finger at the same spot, so the press lasts one frame.
  clickLift_ = at;
}

// Moves each finger to where its path has it at this time, worked out from the start and not step
// by step, so uneven frames add up no error.
void ScriptInput::advancePaths(InputState& state, double now) {
  for (auto it = paths_.begin(); it != paths_.end();) {
    const TouchPathEvent& p = it->path;
    if (!liveTouch(state, p.finger)) {  // lifted or cancelled by another event
      it = paths_.erase(it);
      continue;
    }
    const double elapsed = now - it->start;
    // A duration of zero always counts as last, so the division below is not reached with it. The
    // slack lets a path end in the frame whose clock falls just short.
    const bool last = elapsed + kClockSlack >= p.duration;
    const float f = last ? 1.0f : static_cast<float>(elapsed / p.duration);
    // From x 100 to 300 over 0.5 s, 0.2 s after the start, f is 0.4 and x is 180.
    state.touchMove(p.finger, p.from + (p.to - p.from) * f);
    // Marked as a move, so an up due in this frame can still lift the finger from the point just
    // reached.
    changedThisFrame_["touch " + std::to_string(p.finger)] = ControlChange::Move;
    if (last) {
      // The path is done but the finger stays down until an up or cancel event lifts it.
      it = paths_.erase(it);
    } else {
      ++it;
    }
  }
}

// A player with no events yet, to be fed through append() as they happen.
std::unique_ptr<ScriptInput> ScriptInput::live() { return std::unique_ptr<ScriptInput>(new ScriptInput({})); }

// Nothing is sorted here, and poll() stops at the first event that is not yet due, so times must
// not go backwards from one call to the next. The line is 0 as there is no script line to name.
void ScriptInput::append(double time, Action action) {
  events_.push_back({time, 0, std::move(action)});
}

// The seconds of the step events in playing order, taken from the whole script whatever poll() has
// already passed.
std::vector<float> ScriptInput::frameSteps() const {
  std::vector<float> steps;
  for (const Event& e : events_)
    if (const auto* step = std::get_if<StepEvent>(&e.action)) steps.push_back(step->seconds);
  return steps;
}

namespace {

// The shortest plain decimal that reads back as exactly this value: a float
// is written as the double it widens to, so reading it back as a double and
// narrowing again gives the same float.
std::string exact(double v) {
  // Fixed notation writes no exponent, so the numbers get long: the largest double has 309 digits
  // before the point and the smallest need over 300 places after it, which 400 characters hold.
  // The float 0.1 comes out as 0.10000000149011612.
  char buf[400];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}
std::string exact(const glm::vec2& v) { return exact(v.x) + " " + exact(v.y); }

}  // namespace

// The counterpart of parseAction(): each branch writes its words in the order they are read there,
// so a change to the syntax has to be made in both.
std::string ScriptInput::format(double time, const Action& action) {
  const std::string at = exact(time) + " ";
  return std::visit(
      [&](const auto& a) -> std::string {
        using T = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<T, KeyEvent>) {
          return at + "key " + (a.down ? "down " : "up ") + keyName(a.key);
        } else if constexpr (std::is_same_v<T, AxisEvent>) {
          return at + "axis " + a.axis + " " + exact(a.value);
        } else if constexpr (std::is_same_v<T, MouseMoveEvent>) {
          return at + "mouse move " + exact(a.position);
        } else if constexpr (std::is_same_v<T, MouseMotionEvent>) {
          return at + "mouse motion " + exact(a.delta);
        } else if constexpr (std::is_same_v<T, MouseButtonEvent>) {
          return at + "mouse " + (a.down ? "down " : "up ") + std::to_string(a.button);
        } else if constexpr (std::is_same_v<T, ScrollEvent>) {
          return at + "scroll " + exact(a.notches);
        } else if constexpr (std::is_same_v<T, TouchEvent>) {
          const char* verb = a.phase == TouchPhase::Began   ? "down"
                             : a.phase == TouchPhase::Moved ? "move"
                             : a.phase == TouchPhase::Ended ? "up"
                                                            : "cancel";
          // A missing position is left out and not written as zeros, so reading the line back also
          // gives none.
          return at + "touch " + std::to_string(a.finger) + " " + verb + (a.position ? " " + exact(*a.position) : "");
        } else if constexpr (std::is_same_v<T, TouchPathEvent>) {
          return at + "touch " + std::to_string(a.finger) + " path " + exact(a.from) + " -> " + exact(a.to) + " over " +
                 exact(a.duration);
        } else if constexpr (std::is_same_v<T, TiltEvent>) {
          return at + "tilt " + exact(a.acceleration.x) + " " + exact(a.acceleration.y) + " " + exact(a.acceleration.z);
        } else if constexpr (std::is_same_v<T, ButtonEvent>) {
          return at + "button " + a.button + (a.down ? " down" : " up");
        } else if constexpr (std::is_same_v<T, TextEvent>) {
          return at + "text " + a.utf8;
        } else if constexpr (std::is_same_v<T, ClickEvent>) {
          return at + "click " + a.control;
        } else if constexpr (std::is_same_v<T, QuitEvent>) {
          return at + "quit";
        } else {
          // StepEvent is what remains. A type added to Action without a branch of its own would
          // land here, and would compile only if it had a seconds member that exact() takes.
          return at + "step " + exact(a.seconds);
        }
      },
      action);
}

}  // namespace engine
