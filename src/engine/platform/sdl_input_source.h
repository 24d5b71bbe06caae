// Feeds the InputState from SDL each frame: keyboard, mouse (bottom-left
// origin, drawable pixels), touch fingers (cancelled when the window loses
// the focus or the app the screen), the accelerometer as tilt, and game
// controllers (left stick as "Horizontal"/"Vertical", south button or right
// trigger as "Fire1"). Every event also goes to the platform's listeners.
#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <map>

#include "engine/input/input_state.h"

namespace engine {

class SdlPlatform;

Key keyFromScancode(SDL_Scancode code);
// Stick values inside the dead zone read 0; the rest is stretched back to 0..1.
float applyDeadZone(float value, float deadZone = 0.2f);
// SDL's accelerometer reading (m/s^2, x right, y up the screen, z out of it)
// as the game's tilt: in g, gravity's pull, so that a phone lying face up
// reads (0, 0, -1) and one held upright (0, -1, 0).
glm::vec3 tiltFromAccelerometer(const float data[3]);

class SdlInputSource : public InputSource {
 public:
  explicit SdlInputSource(SdlPlatform& platform);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void poll(InputState& state, double now) override;

  // Off: devices no longer reach the input state (a script drives it); window
  // events, listeners and quitting still work.
  void setDeviceInput(bool on) { deviceInput_ = on; }
  // The window was closed or the system asked the app to quit (or is ending it).
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    glm::vec2 stick{0.0f};
    bool south = false;
    bool trigger = false;
  };

  void feed(const SDL_Event& event, InputState& state);
  glm::vec2 windowToPixels(float x, float y) const;
  glm::vec2 normalizedToPixels(float x, float y) const;
  int fingerFor(SDL_FingerID id, bool allocate);
  void addPad(int deviceIndex);
  void removePad(SDL_JoystickID id, InputState& state);
  void feedPads(InputState& state) const;

  SdlPlatform& platform_;
  bool deviceInput_ = true;
  bool quitRequested_ = false;
  bool controllersReady_ = false;
  bool sensorsReady_ = false;
  SDL_Sensor* accelerometer_ = nullptr;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids -> small reusable numbers
};

}  // namespace engine
