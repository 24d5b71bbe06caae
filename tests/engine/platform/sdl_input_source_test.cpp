// The window's input source: SDL events in, input state out. Fingers, mouse
// and gamepads go through a real SDL event queue beside an offscreen window.
#include "engine/platform/sdl_input_source.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/sdl_platform.h"
#include "support/window_child.h"

namespace {

using engine::InputState;

// The ends of the letter and digit ranges are checked because SDL numbers the digits 1 to 9 before
// 0, so a plain offset from 0 would go wrong. Android's back key counts as Escape, and a key the
// game has no name for gives Unknown.
TEST(SdlInput, ScancodesMapToKeys) {
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_A), engine::Key::A);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_Z), engine::Key::Z);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_0), engine::Key::Num0);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_9), engine::Key::Num9);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_AC_BACK), engine::Key::Escape);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_F11), engine::Key::F11);
  EXPECT_EQ(engine::keyFromScancode(SDL_SCANCODE_CAPSLOCK), engine::Key::Unknown);
}

TEST(SdlInput, StickDeadZone) {
  // Values up to 0.2 either way become zero and the rest is stretched to fill the range again, so
  // there is no jump at the edge: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The last case reads slightly
  // past full travel and must still stop at -1.
  const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {-0.2f, 0.0f},
                                           {0.6f, 0.5f}, {-0.6f, -0.5f}, {1.0f, 1.0f}, {-1.01f, -1.0f}};
  for (const auto& [in, out] : cases) EXPECT_NEAR(engine::applyDeadZone(in), out, 1e-6f) << in;
}

TEST(SdlInput, AccelerometerBecomesTiltInG) {
  struct Case {
    const char* pose;
    float sdl[3];
    glm::vec3 tilt;
  };
  const float g = SDL_STANDARD_GRAVITY;
  // SDL reports the push that holds the device up, in m/s². The game wants the direction of
  // gravity in units of g, so each axis is divided by g and its sign flipped: (0, g, 0) becomes
  // (0, -1, 0).
  const Case cases[] = {
      {"lying face up", {0.0f, 0.0f, g}, {0.0f, 0.0f, -1.0f}},
      {"held upright", {0.0f, g, 0.0f}, {0.0f, -1.0f, 0.0f}},
      {"on its left edge (landscape)", {g, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const glm::vec3 tilt = engine::tiltFromAccelerometer(c.sdl);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(tilt[i], c.tilt[i], 1e-6f) << c.pose << " axis " << i;
  }
}

// Frames of 20 ms over the window's own event queue; each frame's state is
// written down as one line.
class Frames {
 public:
  explicit Frames(engine::SdlWindow& window) : platform_(window), source_(platform_) {}

  // Events pushed before a step are seen in that step. The order matters: the state opens its
  // frame, the source feeds it, and endFeed closes it with the frame's length. The clock moves
  // first, so the first frame is at 0.02 s.
  void step() {
    now_ += 0.02;
    state_.beginFrame(now_);
    source_.poll(state_, now_);
    state_.endFeed(0.02f);
  }
  const InputState& state() const { return state_; }

  // Held or free is the lasting state, while "down" and "up" appear just in the frame where it
  // changes. Printing both lets one line show a press that repeats or goes missing.
  std::string fire1() const {
    return std::string("Fire1 ") + (state_.button("Fire1") ? "held" : "free") +
           (state_.buttonDown("Fire1") ? " down" : "") + (state_.buttonUp("Fire1") ? " up" : "");
  }
  std::string touches() const {
    std::string out;
    char buf[128];
    for (const auto& t : state_.touches()) {
      std::snprintf(buf, sizeof buf, "[%d %s %g,%g d%g,%g %.2fs] ", t.fingerId, engine::touchPhaseName(t.phase),
                    t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y, t.deltaTime);
      out += buf;
    }
    std::snprintf(buf, sizeof buf, "mouse %g,%g ", state_.mousePosition().x, state_.mousePosition().y);
    return out + buf + fire1() + "\n";
  }
  std::string axes() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "H %.2f V %.2f ", state_.axis("Horizontal"), state_.axis("Vertical"));
    return buf + fire1() + "\n";
  }

 private:
  // Members are built in the order they are declared, and source_ is constructed from platform_,
  // so platform_ has to stay above it.
  engine::SdlPlatform platform_;
  engine::SdlInputSource source_;
  InputState state_;
  double now_ = 0.0;
};

// Positions are fractions of the window with y running down from the top. In a 320x200 window
// (0.25, 0.25) is 80 across and 50 down, which the game sees as 80,150. SDL copies the event into
// its queue, so the local may go away.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

TEST(SdlInput, FingersBecomeTouchesThatDriveTheMouse) {
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) {
    Frames f(window);
    std::string out;
    // SDL's finger ids are large and arbitrary; the game's are small and reused.
    pushFinger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
    f.step();
    out += f.touches();
    pushFinger(SDL_FINGERMOTION, 7001, 0.5f, 0.25f);
    f.step();
    out += f.touches();
    // No event arrives for this frame, so the finger that is still down must be reported as
    // stationary rather than vanish.
    f.step();
    out += f.touches();
    pushFinger(SDL_FINGERDOWN, 7002, 0.75f, 0.75f);
    // The first finger lifts 50 pixels below its last place, two frames after it last changed,
    // hence d0,-50 and 0.04s. Fire1 goes up although the second finger is down: that one does not
    // take over the mouse.
    pushFinger(SDL_FINGERUP, 7001, 0.5f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f);  // a finger never seen going down
    f.step();
    out += f.touches();
    // Id 0 came free with the lift, so this finger gets it while 7002 keeps 1. It also becomes the
    // finger that moves the mouse and holds Fire1.
    pushFinger(SDL_FINGERDOWN, 7003, 0.0f, 1.0f);
    f.step();
    out += f.touches();
    // Switching away may swallow the lifts: whatever is down is cancelled.
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&away);
    f.step();
    out += f.touches();
    // This finger was already cancelled, so its lift must produce no second ending. The new finger
    // then starts again at id 0.
    pushFinger(SDL_FINGERUP, 7002, 0.75f, 0.75f);  // the lift, late
    pushFinger(SDL_FINGERDOWN, 7004, 0.5f, 0.5f);
    f.step();
    out += f.touches();
    return out;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  // Pixels from the bottom left of a 320x200 drawable.
  EXPECT_EQ(*seen,
            "[0 began 80,150 d0,0 0.00s] mouse 80,150 Fire1 held down\n"
            "[0 moved 160,150 d80,0 0.02s] mouse 160,150 Fire1 held\n"
            "[0 stationary 160,150 d0,0 0.02s] mouse 160,150 Fire1 held\n"
            "[0 ended 160,100 d0,-50 0.04s] [1 began 240,50 d0,0 0.00s] mouse 160,100 Fire1 free up\n"
            "[1 stationary 240,50 d0,0 0.02s] [0 began 0,0 d0,0 0.00s] mouse 0,0 Fire1 held down\n"
            "[1 cancelled 240,50 d0,0 0.04s] [0 cancelled 0,0 d0,0 0.02s] mouse 0,0 Fire1 free up\n"
            "[0 began 160,100 d0,0 0.00s] mouse 160,100 Fire1 held down\n");
}

TEST(SdlInput, MouseIsReadFromTheBottomLeftAndItsLeftButtonFires) {
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) {
    Frames f(window);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 10;
    e.motion.y = 20;
    SDL_PushEvent(&e);
    // The event is a union, so it is cleared before reuse to keep the motion's fields out of the
    // wheel event.
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2.0f;
    SDL_PushEvent(&e);
    f.step();
    char buf[96];
    std::snprintf(buf, sizeof buf, "at %g,%g wheel %g %s\n", f.state().mousePosition().x,
                  f.state().mousePosition().y, f.state().axis("Mouse ScrollWheel"), f.fire1().c_str());
    std::string out = buf;
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // A press carries its own position, and the mouse must go there with no motion event before
    // it: 300 across and 200 - 190 = 10 up. From 10,180 that is a move of 290,-170.
    e.button.x = 300;
    e.button.y = 190;
    SDL_PushEvent(&e);
    f.step();
    std::snprintf(buf, sizeof buf, "at %g,%g moved %g,%g %s\n", f.state().mousePosition().x,
                  f.state().mousePosition().y, f.state().mouseMotion().x, f.state().mouseMotion().y,
                  f.fire1().c_str());
    return out + buf;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  EXPECT_EQ(*seen,
            "at 10,180 wheel 0.2 Fire1 free\n"
            "at 300,10 moved 290,-170 Fire1 held down\n");
}

// A virtual pad stands in for a real one: SDL treats it the same way.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // Attaching gives -1 on failure, and opening that index gives null, which ok() reports.
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { unplug(); }
  bool ok() const { return joystick_ != nullptr; }
  // The setters just store values; SDL turns them into events when it next updates its joysticks,
  // so a change shows up in the next step. Full travel of 1 becomes 32767.
  void stick(float x, float y) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
  }
  void trigger(float v) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, static_cast<Sint16>(v * 32767));
  }
  void faceButton(bool down) { SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, down); }
  // The handle is closed before the device behind it is detached. Clearing the pointer lets the
  // destructor run after an explicit unplug without doing it twice.
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(SdlInput, GamepadsPlugInWhileRunningAndSteerPastTheDeadZone) {
  const auto seen = testing_support::runBesideWindow(320, 200, [](engine::SdlWindow& window) -> std::string {
    Frames f(window);
    f.step();
    std::string out;
    auto pad = std::make_unique<VirtualPad>();
    // This text cannot equal the expected lines, so a missing virtual pad fails the test with
    // SDL's reason instead of skipping it.
    if (!pad->ok()) return "no virtual pad: " + std::string(SDL_GetError());
    f.step();  // plugged in
    // 0.15 is under the 0.2 limit and reads as 0. The -0.6 means up, so it is flipped and rescaled
    // to 0.5.
    pad->stick(0.15f, -0.6f);  // x inside the dead zone; SDL's y points down
    f.step();
    out += f.axes();
    pad->stick(1.0f, -0.6f);
    pad->faceButton(true);
    f.step();
    out += f.axes();
    // The button is let go and the trigger pulled between the same two frames. Fire1 has to stay
    // held with neither "up" nor "down", since one of its sources is still pressed.
    pad->faceButton(false);
    pad->trigger(1.0f);
    f.step();
    out += f.axes();
    pad->unplug();  // held stick and trigger must not stay behind
    f.step();
    out += f.axes();
    pad = std::make_unique<VirtualPad>();
    // The new pad gets a frame to be noticed before its stick moves, as the first one did.
    f.step();
    pad->stick(-1.0f, 0.0f);
    f.step();
    out += f.axes();
    return out;
  });
  if (!seen) GTEST_SKIP() << "no offscreen GL on this machine";
  EXPECT_EQ(*seen,
            "H 0.00 V 0.50 Fire1 free\n"
            "H 1.00 V 0.50 Fire1 held down\n"
            "H 1.00 V 0.50 Fire1 held\n"
            "H 0.00 V 0.00 Fire1 free up\n"
            "H -1.00 V 0.00 Fire1 free\n");
}

}  // namespace
