/*
 * Pumps SDL's event queue and turns keyboard, mouse, touch, tilt and game controller events into
 * calls on an InputState. poll drains the queue, notes quit requests, passes each event to feed
 * while device input is on, and then hands it to the platform. Positions reach the state in
 * drawable pixels with y pointing up, whereas SDL's y points down. Fingers and pads are kept in
 * maps between events, so that SDL's ids become small finger numbers and several pads merge into
 * one set of axes and one button.
 */
#include "engine/platform/sdl_input_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_window.h"

namespace engine {
namespace {

constexpr float kTriggerPressed = 0.5f;
// SDL's axes run from -32768 to 32767, so full negative lands just past -1; applyDeadZone caps it.
constexpr float kStickRange = 32767.0f;

struct ScancodeKey {
  SDL_Scancode code;
  Key key;
};
// Keys outside the letter and digit runs. Several scancodes may share one Key, as Return and
// keypad Enter do.
constexpr ScancodeKey kNamedScancodes[] = {
    {SDL_SCANCODE_SPACE, Key::Space},      {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},   // the phone's back key
    {SDL_SCANCODE_RETURN, Key::Return},    {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_TAB, Key::Tab},          {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_UP, Key::Up},            {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},        {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},   {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LALT, Key::LeftAlt},     {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F11, Key::F11},          {SDL_SCANCODE_F12, Key::F12},
};

// Returns -1 for any other button, which feed passes on as it is.
int mouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// The arithmetic relies on Key listing A to Z and Num1 to Num9 without gaps, in SDL's order.
Key keyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  // SDL places 0 after 9, so it falls outside the run that starts at 1.
  if (code == SDL_SCANCODE_0) return Key::Num0;
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
  for (const auto& e : kNamedScancodes)
    if (e.code == code) return e.key;
  return Key::Unknown;
}

// Rescales what lies beyond the dead zone, so the output grows from 0 at its edge instead of
// jumping. With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives -0.5.
float applyDeadZone(float value, float deadZone) {
  const float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0.0f;
  return std::copysign(std::fmin(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), value);
}

// The result is in units of g and points the way gravity pulls: lying face up gives about (0, 0,
// -1).
glm::vec3 tiltFromAccelerometer(const float data[3]) {
  // SDL reports the push against gravity: a phone lying face up reads +z.
  return -glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY;
}

SdlInputSource::SdlInputSource(SdlPlatform& platform) : platform_(platform) {
  // Touches stay touches and the mouse stays the mouse: the input state
  // itself lets the first finger press "Fire1" and move the pointer.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The phone's back key is the game's Escape, not the system's "leave the app".
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The accelerometer is read as a sensor; as a joystick too it would be a phantom pad.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  // The hints above come first because SDL reads the accelerometer one when its joystick code
  // starts. A failure here is not fatal; the flag tells the destructor whether there is anything
  // to shut down.
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersReady_) log::info("No game controller support: ", SDL_GetError());
  sensorsReady_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (sensorsReady_) {
    // The first accelerometer that opens is used; one that fails to open leaves the pointer null,
    // so the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
  }
  if (!accelerometer_) log::info("No accelerometer: tilt stays level");
}

// Devices are closed before the subsystems they belong to are shut down.
SdlInputSource::~SdlInputSource() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  if (accelerometer_) SDL_SensorClose(accelerometer_);
  if (sensorsReady_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Quit requests and the platform's dispatch work even with device input off; only feed is skipped.
void SdlInputSource::poll(InputState& state, double /*now*/) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
      quitRequested_ = true;
    if (deviceInput_) feed(event, state);
    platform_.dispatch(event);
  }
}

// Window units and pixels differ on high-density screens. With an 800 x 600 window and a 1600 x
// 1200 drawable, (100, 50) becomes (200, 1100). A window without size is taken at scale 1.
glm::vec2 SdlInputSource::windowToPixels(float x, float y) const {
  const glm::vec2 drawable(platform_.window().drawableSize());
  const glm::vec2 window(platform_.window().windowSize());
  const glm::vec2 scale = window.x > 0 && window.y > 0 ? drawable / window : glm::vec2(1.0f);
  return {x * scale.x, drawable.y - y * scale.y};
}

// SDL gives touches as 0 to 1 from the top left corner, so y = 0 maps to the drawable's full
// height.
glm::vec2 SdlInputSource::normalizedToPixels(float x, float y) const {
  const glm::vec2 drawable(platform_.window().drawableSize());
  return {x * drawable.x, (1.0f - y) * drawable.y};
}

// Hands out the lowest number not in use: if fingers 0, 1 and 2 are down and 1 lifts, the next
// touch becomes 1. Without allocate, an unknown id gives -1.
int SdlInputSource::fingerFor(SDL_FingerID id, bool allocate) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int n = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
  fingers_[id] = n;
  return n;
}

void SdlInputSource::feed(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, since the key is already down in the state.
      if (!e.key.repeat) state.setKey(keyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      state.addText(e.text.text);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // A motion is a difference, so the converted origin is subtracted to cancel the drawable
      // height added by the y flip. At scale 1, a motion of (10, 5) becomes (10, -5).
      if (SDL_GetRelativeMouseMode()) {
        // A locked cursor stands still; only its motion counts.
        state.addMouseMotion(windowToPixels(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) -
                             windowToPixels(0.0f, 0.0f));
      } else {
        state.setMousePosition(windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) {
        // The position goes first, so the press or release is recorded where it happened even
        // without a motion event before it.
        state.setMousePosition(windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        state.setMouseButton(mouseButtonIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        state.addScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
      state.touchDown(fingerFor(e.tfinger.fingerId, true), normalizedToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (const int f = fingerFor(e.tfinger.fingerId, false); f >= 0)
        state.touchMove(f, normalizedToPixels(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (const int f = fingerFor(e.tfinger.fingerId, false); f >= 0) {
        state.touchUp(f, normalizedToPixels(e.tfinger.x, e.tfinger.y));
        // Frees the number for the next touch.
        fingers_.erase(e.tfinger.fingerId);
      }
      break;
    case SDL_WINDOWEVENT:
    case SDL_APP_WILLENTERBACKGROUND:
      // Fingers down when the app loses the focus or the screen may never be
      // seen lifting: cancel them, so no touch stays held (firing, steering).
      if (e.type == SDL_APP_WILLENTERBACKGROUND || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.cancelTouches();
        // With the ids forgotten, late motion or lift events from these fingers find no entry and
        // are ignored until a new touch begins.
        fingers_.clear();
      }
      break;
    case SDL_SENSORUPDATE:
      // Other sensors may report through the same event, so the instance id is compared.
      if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_))
        state.setTilt(tiltFromAccelerometer(e.sensor.data));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id that
      // keys pads_.
      addPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      removePad(e.cdevice.which, state);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(e.caxis.which); it != pads_.end()) {
        const float v = static_cast<float>(e.caxis.value) / kStickRange;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.stick.x = applyDeadZone(v);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.stick.y = -applyDeadZone(v);  // SDL's y points down
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) it->second.trigger = v > kTriggerPressed;
        feedPads(state);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Events from pads that were never opened are ignored.
      if (auto it = pads_.find(e.cbutton.which); it != pads_.end() && e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        it->second.south = e.type == SDL_CONTROLLERBUTTONDOWN;
        feedPads(state);
      }
      break;
    default:
      break;
  }
}

// Device indices shift as pads come and go, so the pad is stored under its instance id, which
// stays the same while it is connected.
void SdlInputSource::addPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::warn("Cannot open game controller ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {  // SDL announces pads present at start-up once more
    // SDL counts how often a controller is opened, so this close undoes only the extra open and
    // the stored handle stays usable.
    SDL_GameControllerClose(controller);
    return;
  }
  pads_[id].controller = controller;
  const char* name = SDL_GameControllerName(controller);
  log::info("Game controller connected: ", name ? name : "unnamed");
}

void SdlInputSource::removePad(SDL_JoystickID id, InputState& state) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  log::info("Game controller disconnected");
  // Feeding again after the erase releases whatever the unplugged pad was holding; with no pads
  // left, the axes return to 0 and the button goes up.
  feedPads(state);
}

// The pad pushed furthest steers; any pad's button fires.
void SdlInputSource::feedPads(InputState& state) const {
  glm::vec2 stick(0.0f);
  bool fire = false;
  for (const auto& [id, pad] : pads_) {
    // Each axis is chosen on its own, so x and y may come from different pads: (0.8, 0.1) and
    // (-0.3, -0.6) give (0.8, -0.6).
    if (std::fabs(pad.stick.x) > std::fabs(stick.x)) stick.x = pad.stick.x;
    if (std::fabs(pad.stick.y) > std::fabs(stick.y)) stick.y = pad.stick.y;
    fire = fire || pad.south || pad.trigger;
  }
  state.setDeviceAxis("Horizontal", stick.x);
  state.setDeviceAxis("Vertical", stick.y);
  state.setDeviceButton("Fire1", fire);
}

}  // namespace engine
