// One way of flying: a behaviour knows one kind of flight (framed inside a
// carrier, free with throttle and runway, ...) and turns what it sees in the
// scene into the player's controls for this frame. It may read the scene
// freely; it acts only through the PilotControls it fills.
#pragma once
#include "game/autopilot/pilot_controls.h"

namespace engine {
class Engine;
}

namespace game::autopilot {

class PilotBehaviour {
 public:
  virtual ~PilotBehaviour() = default;
  virtual const char* name() const = 0;
  // Whether the scene as it is now is this behaviour's kind of flight.
  virtual bool fits(engine::Engine& engine) const = 0;
  // A new flight begins (a new scene, or this behaviour takes over): forget the last one.
  virtual void begin() {}
  // This frame's controls; `controls` starts with everything let go.
  virtual void fly(engine::Engine& engine, PilotControls& controls) = 0;
  // Whether it also acts while the game clock stands still (a finished
  // mission's panel over the stopped game).
  virtual bool actsWhilePaused() const { return false; }
  // Nothing is left for it to play: the run may end.
  virtual bool finished() const { return false; }
};

}  // namespace game::autopilot
