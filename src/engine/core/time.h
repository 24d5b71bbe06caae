#pragma once
#include <cstdint>

namespace engine {

// The clocks of one run. Game time advances by dt = real frame time (capped)
// times timeScale; a time scale of 0 stops game time, physics steps, scheduled
// calls and routines that wait on game time.
struct Time {
  double time = 0.0;             // game seconds since the engine started
  float deltaTime = 0.0f;        // this frame's game time step
  double realTime = 0.0;         // real seconds since the engine started
  float realDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float maxDeltaTime = 1.0f / 3.0f;   // a long frame is cut to this
  float fixedDeltaTime = 1.0f / 50.0f;
  std::int64_t frameCount = 0;
  double sceneStartTime = 0.0;   // game time when the current scene started
};

}  // namespace engine
