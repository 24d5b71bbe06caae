/*
 * Holds one frame's worth of player input and turns raw changes into states, press and release
 * edges, ramped axes and touches. A frame runs beginFrame, then the feeding setters, then endFeed,
 * and only after that are the axes and the Fire1 edges right to read. Numeric values pass through
 * admit before they are stored, and the listener hears the admitted value. Touches feed the mouse
 * through the same setters, with a depth counter keeping those derived changes from the listener.
 * Held states outlive the frame, while key and mouse edges, motion, scroll and text are cleared at
 * the next beginFrame.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Keyboard axes move towards their target at this rate and snap through 0 on reversal.
constexpr float kAxisSensitivity = 3.0f;
// Units per second, used when no key pulls the axis: from 1 back to 0 takes a third of a second.
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

struct KeyNameEntry {
  Key key;
  const char* name;
};
// Read in both directions, by keyFromName and keyName, so a name written out parses back to the
// same key. A key that is neither letter nor digit needs a row here, or keyName gives "Unknown"
// for it.
constexpr KeyNameEntry kNamedKeys[] = {
    {Key::Space, "Space"},     {Key::Escape, "Escape"},       {Key::Return, "Return"},
    {Key::Tab, "Tab"},         {Key::Backspace, "Backspace"}, {Key::Up, "Up"},
    {Key::Down, "Down"},       {Key::Left, "Left"},           {Key::Right, "Right"},
    {Key::LeftCtrl, "LeftCtrl"}, {Key::RightCtrl, "RightCtrl"}, {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"}, {Key::LeftAlt, "LeftAlt"}, {Key::F1, "F1"},
    {Key::F11, "F11"},         {Key::F12, "F12"},
};

// Indexed by Quantity, so the order must match that enum.
const char* const kQuantityNames[] = {"a mouse position", "a mouse movement", "a scroll",
                                      "an axis value",    "a touch position", "a tilt"};

std::string lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // Relies on the letters being consecutive in Key, as the digits must be below: "W" becomes
    // 'w', 22 past 'a', so Key::A + 22.
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
  }
  const std::string l = lower(name);
  for (const auto& e : kNamedKeys)
    if (lower(e.name) == l) return e.key;
  return std::nullopt;
}

const char* keyName(Key key) {
  static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                  "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int k = static_cast<int>(key);
  if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z)) return letters[k - static_cast<int>(Key::A)];
  if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9)) return digits[k - static_cast<int>(Key::Num0)];
  for (const auto& e : kNamedKeys)
    if (e.key == key) return e.name;
  return "Unknown";
}

const char* touchPhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "";
}

// Tests all components before deciding, so one non-finite component drops the whole vector and
// leaves value untouched. Finite vectors are clamped per component: with limit 100, (250, 3, 0)
// becomes (100, 3, 0).
template <int N>
bool InputState::admit(Quantity what, glm::vec<N, float>& value, float limit) {
  bool finite = true, inRange = true;
  for (int i = 0; i < N; ++i) {
    finite = finite && std::isfinite(value[i]);
    inRange = inRange && std::fabs(value[i]) <= limit;
  }
  if (finite && inRange) return true;
  const auto q = static_cast<std::size_t>(what);
  // Two flags per quantity, dropped first and clamped second: Scroll is 2, so it uses slots 4 and
  // 5. Each kind of message is logged once per InputState, which keeps a faulty device from
  // flooding the log every frame.
  if (bool& reported = reported_[2 * q + (finite ? 1 : 0)]; !reported) {
    reported = true;
    if (finite) {
      log::warn("Input: ", kQuantityNames[q], " beyond ", limit, " was clamped to it (later ones quietly)");
    } else {
      log::warn("Input: dropped ", kQuantityNames[q], " that is not a finite number (later ones quietly)");
    }
  }
  if (!finite) return false;
  value = glm::clamp(value, -limit, limit);
  return true;
}

bool InputState::admit(Quantity what, float& value, float limit) {
  glm::vec1 v(value);
  const bool ok = admit(what, v, limit);
  value = v.x;
  return ok;
}

void InputState::beginFrame(double now) {
  now_ = now;
  keysDown_.fill(false);
  keysUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  mouseMotion_ = {0.0f, 0.0f};
  scroll_ = 0.0f;
  text_.clear();
  // A finished touch stays in the list for the rest of the frame it ended in, so readers see its
  // last phase, and goes here at the start of the next.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0.0f, 0.0f};
    t.deltaTime = static_cast<float>(now - t.lastChange);
  }
}

void InputState::endFeed(float dt) {
  auto ramp = [&](float& value, float target) {
    // Without the snap a reversal would first have to ramp down. With value 0.6, target -1 and dt
    // 0.1 the result is -0.3 instead of 0.3.
    if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;  // snap on reversal
    const float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
    value = moveTowards(value, target, rate * dt);
  };
  // Opposite keys held together cancel to a target of 0, so the axis falls back at the gravity
  // rate.
  const float h = (key(Key::Right) || key(Key::D) ? 1.0f : 0.0f) - (key(Key::Left) || key(Key::A) ? 1.0f : 0.0f);
  const float v = (key(Key::Up) || key(Key::W) ? 1.0f : 0.0f) - (key(Key::Down) || key(Key::S) ? 1.0f : 0.0f);
  ramp(horizontal_, h);
  ramp(vertical_, v);

  // Edges come from comparing the combined state with the last frame's, so pressing LeftCtrl while
  // the mouse button is held gives no second press. A press and release inside one feed leaves no
  // Fire1 edge, unlike keys, which record both.
  const bool fire = fire1();
  fire1Down_ = fire && !fire1Was_;
  fire1Up_ = !fire && fire1Was_;
  fire1Was_ = fire;
}

void InputState::setKey(Key k, bool down) {
  // Count is one past the last valid index of the key arrays, so it must not get through.
  if (k == Key::Unknown || k == Key::Count) return;
  if (InputListener* l = heard()) l->key(k, down);
  const std::size_t i = idx(k);
  // The edge is set only on a real change, so a repeated "down" for a held key is not a new press,
  // though the listener still hears it.
  if (down && !keys_[i]) keysDown_[i] = true;
  if (!down && keys_[i]) keysUp_[i] = true;
  keys_[i] = down;
}

void InputState::setMouseButton(int b, bool down) {
  if (b < 0 || b >= kMouseButtons) return;
  if (InputListener* l = heard()) l->mouseButton(b, down);
  if (down && !mouse_[b]) mouseDown_[b] = true;
  if (!down && mouse_[b]) mouseUp_[b] = true;
  mouse_[b] = down;
}

void InputState::setMousePosition(const glm::vec2& position) {
  glm::vec2 pos = position;
  if (!admit(Quantity::MousePosition, pos, kMaxCoordinate)) return;
  if (InputListener* l = heard()) l->mousePosition(pos);
  {
    // The scope covers just the derived motion: the listener was already given the position, and
    // replaying both would count the movement twice. The difference needs the old mousePos_, so
    // that is updated afterwards.
    const Deriving derived(deriving_);
    addMouseMotion(pos - mousePos_);
  }
  mousePos_ = pos;
}

// Each movement and scroll is admitted on its own (so a recording holds what
// a script may say), and a frame's sum stays within the same bounds.
void InputState::addMouseMotion(const glm::vec2& movement) {
  // Two admitted positions can differ by up to 2e6, from -1e6 to 1e6, so a derived motion is not
  // clamped.
  constexpr float kMaxMotion = 2 * kMaxCoordinate;  // edge to edge
  glm::vec2 delta = movement;
  if (!admit(Quantity::MouseMotion, delta, kMaxMotion)) return;
  if (InputListener* l = heard()) l->mouseMotion(delta);
  mouseMotion_ = glm::clamp(mouseMotion_ + delta, -kMaxMotion, kMaxMotion);
}

void InputState::addScroll(float notches) {
  if (!admit(Quantity::Scroll, notches, kMaxScroll)) return;
  if (InputListener* l = heard()) l->scroll(notches);
  scroll_ = clamp(scroll_ + notches, -kMaxScroll, kMaxScroll);
}

void InputState::setDeviceAxis(const std::string& axisName, float value) {
  if (!admit(Quantity::Axis, value, 1.0f)) return;
  if (InputListener* l = heard()) l->deviceAxis(axisName, value);
  // Kept until the device sends another value; beginFrame does not reset it, so a stick held still
  // need not be fed again.
  deviceAxes_[axisName] = value;
}

void InputState::setTilt(const glm::vec3& acceleration) {
  glm::vec3 a = acceleration;
  if (!admit(Quantity::Tilt, a, kMaxTilt)) return;
  if (InputListener* l = heard()) l->tilt(a);
  acceleration_ = a;
}

void InputState::setDeviceButton(const std::string& name, bool down) {
  if (InputListener* l = heard()) l->deviceButton(name, down);
  deviceButtons_[name] = down;
}

void InputState::addText(const std::string& utf8) {
  if (InputListener* l = heard()) l->text(utf8);
  text_ += utf8;
}

Touch* InputState::findTouch(int fingerId) {
  // Skips finished touches, so a finger that lifted this frame can go down again at once as a new
  // entry beside the old one. The pointer is good only until touches_ grows or shrinks.
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
  return nullptr;
}

void InputState::touchDown(int fingerId, const glm::vec2& position) {
  glm::vec2 pos = position;
  // A second down for a finger already touching is ignored, and the listener does not hear it.
  if (findTouch(fingerId) || !admit(Quantity::Touch, pos, kMaxCoordinate)) return;
  if (InputListener* l = heard()) l->touch(fingerId, TouchPhase::Began, pos);
  const Deriving derived(deriving_);
  Touch t;
  t.fingerId = fingerId;
  t.phase = TouchPhase::Began;
  t.position = pos;
  t.lastChange = now_;
  touches_.push_back(t);
  // The first finger takes the mouse and keeps it until it lifts; -1 means no finger has it. The
  // position is assigned directly, so the jump to the finger adds no mouse motion.
  if (touchesDriveMouse_ && touchMouseFinger_ < 0) {
    touchMouseFinger_ = fingerId;
    mousePos_ = pos;
    setMouseButton(0, true);
  }
}

void InputState::touchMove(int fingerId, const glm::vec2& position) {
  Touch* t = findTouch(fingerId);
  glm::vec2 pos = position;
  if (!t || !admit(Quantity::Touch, pos, kMaxCoordinate)) return;
  if (InputListener* l = heard()) l->touch(fingerId, TouchPhase::Moved, pos);
  const Deriving derived(deriving_);
  // Adds up, so several moves in one frame report their whole distance.
  t->deltaPosition += pos - t->position;
  t->position = pos;
  t->deltaTime = static_cast<float>(now_ - t->lastChange);
  t->lastChange = now_;
  // A touch that began this frame stays Began even when it also moves, so readers do not miss its
  // start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (touchesDriveMouse_ && fingerId == touchMouseFinger_) setMousePosition(pos);
}

void InputState::touchUp(int fingerId, const glm::vec2& position, bool cancelled) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  glm::vec2 pos = position;
  // Returning here instead would leave the finger, and the mouse button it may hold, down.
  if (!admit(Quantity::Touch, pos, kMaxCoordinate)) pos = t->position;  // it still lifts, where it was
  if (InputListener* l = heard()) l->touch(fingerId, cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, pos);
  const Deriving derived(deriving_);
  t->deltaPosition += pos - t->position;
  t->position = pos;
  t->deltaTime = static_cast<float>(now_ - t->lastChange);
  t->lastChange = now_;
  t->phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
  if (touchesDriveMouse_ && fingerId == touchMouseFinger_) {
    // Other fingers still down do not inherit the mouse; the next touchDown can claim it.
    touchMouseFinger_ = -1;
    mousePos_ = pos;
    setMouseButton(0, false);
  }
}

void InputState::cancelTouches() {
  // Walks a copy, so the loop does not depend on what touchUp changes in touches_. Going through
  // touchUp also tells the listener and releases the mouse button.
  for (const Touch& t : std::vector<Touch>(touches_))
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) touchUp(t.fingerId, t.position, true);
}

float InputState::keyboardAxis(const std::string& name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0.0f;
}

float InputState::axis(const std::string& name) const {
  if (name == "Mouse X") return mouseMotion_.x * kMouseAxisScale;
  if (name == "Mouse Y") return mouseMotion_.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return scroll_ * kMouseAxisScale;
  float value = keyboardAxis(name);
  // Compares magnitudes but keeps the sign: keyboard 0.3 against device -0.8 gives -0.8. A tie
  // keeps the keyboard value.
  if (auto it = deviceAxes_.find(name); it != deviceAxes_.end() && std::fabs(it->second) > std::fabs(value))
    value = it->second;
  return value;
}

bool InputState::fire1() const {
  if (mouse_[0] || key(Key::LeftCtrl)) return true;
  auto it = deviceButtons_.find("Fire1");
  return it != deviceButtons_.end() && it->second;
}

bool InputState::button(const std::string& name) const { return name == "Fire1" && fire1(); }
bool InputState::buttonDown(const std::string& name) const { return name == "Fire1" && fire1Down_; }
bool InputState::buttonUp(const std::string& name) const { return name == "Fire1" && fire1Up_; }

}  // namespace engine
