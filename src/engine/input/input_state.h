// What the player does this frame: keys, named axes, buttons, mouse, touches and
// tilt. Input sources (the window, a script) feed it; components read it.
// Screen positions are pixels with the origin at the bottom left.
//
// It is the boundary to the outside: whatever a device or a script sends,
// everything it holds stays finite, so nothing that reads it has to check.
// A non-finite value is dropped (a touch still ends, where it last was) and a
// finite one beyond the limits below is clamped to them; the first of each
// kind is logged.
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Key {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Escape, Return, Tab, Backspace,
  Up, Down, Left, Right,
  LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt,
  F1, F11, F12,
  Count
};

// "a".."z" (case-insensitive), "0".."9", "Space", "Escape", "Up", "LeftCtrl", ...
std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame
  float deltaTime = 0.0f;         // seconds since this touch last changed
  double lastChange = 0.0;
};

// Hears each change a source feeds, once the state has admitted it, and not
// what the state derives from it (the mouse button a touch presses, the
// motion a new mouse position makes): what a recorder writes down.
class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void key(Key key, bool down) = 0;
  virtual void mouseButton(int button, bool down) = 0;
  virtual void mousePosition(const glm::vec2& position) = 0;
  virtual void mouseMotion(const glm::vec2& delta) = 0;
  virtual void scroll(float notches) = 0;
  virtual void deviceAxis(const std::string& axis, float value) = 0;
  virtual void deviceButton(const std::string& button, bool down) = 0;
  virtual void touch(int fingerId, TouchPhase phase, const glm::vec2& position) = 0;
  virtual void tilt(const glm::vec3& acceleration) = 0;
  virtual void text(const std::string& utf8) = 0;
};

class InputState {
 public:
  static constexpr int kMouseButtons = 3;
  // Positions, pixels either way of the origin (a frame's mouse movement may span twice that).
  static constexpr float kMaxCoordinate = 1e6f;
  // Wheel notches in one frame.
  static constexpr float kMaxScroll = 1e4f;
  // Accelerometer reading per axis, in g.
  static constexpr float kMaxTilt = 100.0f;

  // Start of a frame: clears this frame's edges, drops finished touches,
  // turns unchanged touches stationary. now is real time in seconds.
  void beginFrame(double now);
  // After the sources have fed this frame: ramps the keyboard axes.
  void endFeed(float realDt);

  // --- Fed by input sources ---
  void setKey(Key key, bool down);
  void setMouseButton(int button, bool down);
  void setMousePosition(const glm::vec2& pos);
  void addMouseMotion(const glm::vec2& delta);
  void addScroll(float notches);
  // A device axis (gamepad stick, script); the larger of it and the keyboard ramp wins.
  void setDeviceAxis(const std::string& axis, float value);
  void setDeviceButton(const std::string& button, bool down);
  void touchDown(int fingerId, const glm::vec2& pos);
  void touchMove(int fingerId, const glm::vec2& pos);
  void touchUp(int fingerId, const glm::vec2& pos, bool cancelled = false);
  // Every touch still down ends as cancelled where it is.
  void cancelTouches();
  void setTilt(const glm::vec3& acceleration);
  // Text typed this frame (UTF-8), for text fields.
  void addText(const std::string& utf8);
  // Told of every change fed from now on (null: nobody).
  void setListener(InputListener* listener) { listener_ = listener; }
  // A touch presses "Fire1" and moves the mouse, as on phones (on by default).
  void setTouchesDriveMouse(bool on) { touchesDriveMouse_ = on; }

  // --- Read by components ---
  bool key(Key k) const { return keys_[idx(k)]; }
  bool keyDown(Key k) const { return keysDown_[idx(k)]; }
  bool keyUp(Key k) const { return keysUp_[idx(k)]; }
  // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"; 0 for unknown names.
  float axis(const std::string& name) const;
  // "Fire1".
  bool button(const std::string& name) const;
  bool buttonDown(const std::string& name) const;
  bool buttonUp(const std::string& name) const;
  bool mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouse_[b]; }
  bool mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mouseDown_[b]; }
  bool mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mouseUp_[b]; }
  glm::vec2 mousePosition() const { return mousePos_; }
  glm::vec2 mouseMotion() const { return mouseMotion_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  glm::vec3 acceleration() const { return acceleration_; }
  const std::string& textInput() const { return text_; }

 private:
  static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
  bool fire1() const;
  float keyboardAxis(const std::string& name) const;
  Touch* findTouch(int fingerId);
  enum class Quantity { MousePosition, MouseMotion, Scroll, Axis, Touch, Tilt, Count };
  // Clamps a value from outside into [-limit, limit]; false when it is not finite.
  template <int N>
  bool admit(Quantity what, glm::vec<N, float>& value, float limit);
  bool admit(Quantity what, float& value, float limit);
  // The listener, unless the change is one the state derives from another.
  InputListener* heard() const { return deriving_ ? nullptr : listener_; }
  struct Deriving {
    explicit Deriving(int& depth) : depth_(depth) { ++depth_; }
    ~Deriving() { --depth_; }
    int& depth_;
  };

  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
  std::array<bool, kMouseButtons> mouse_{}, mouseDown_{}, mouseUp_{};
  glm::vec2 mousePos_{0.0f}, mouseMotion_{0.0f};
  float scroll_ = 0.0f;
  float horizontal_ = 0.0f, vertical_ = 0.0f;
  std::map<std::string, float> deviceAxes_;
  std::map<std::string, bool> deviceButtons_;
  bool fire1Was_ = false, fire1Down_ = false, fire1Up_ = false;
  std::vector<Touch> touches_;
  int touchMouseFinger_ = -1;
  bool touchesDriveMouse_ = true;
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
  std::string text_;
  double now_ = 0.0;
  std::array<bool, 2 * static_cast<std::size_t>(Quantity::Count)> reported_{};  // dropped, clamped
  InputListener* listener_ = nullptr;
  int deriving_ = 0;
};

// Something that feeds the input state once per frame (the window, a script).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Feeds the events of the frame that starts at real time now.
  virtual void poll(InputState& state, double now) = 0;
};

}  // namespace engine
