// The game flying itself (--autopilot): an input source that plays the
// player's controls. Each frame, at the input phase, it looks at the scene,
// lets the first behaviour that knows this kind of flight choose the
// controls, and feeds the difference from the last frame into the input
// state as key, axis, button and finger events. It never touches objects or
// component fields; everything it does, a player's hands could do.
//
// Before any flying it answers the game's panels: a shown out-of-missiles,
// out-of-guided-missiles or out-of-boosts panel gets its close button tapped,
// the pause menu its resume button. While the game stands paused it lets go
// of everything else, so a trigger is pressed afresh afterwards.
//
// It reads only the scene and the game clock, so a run with the same seed
// and frame time flies the same way every time.
#pragma once
#include <memory>
#include <vector>

#include "engine/input/input_state.h"
#include "game/autopilot/pilot_behaviour.h"
#include "game/autopilot/pilot_controls.h"

namespace engine {
class Engine;
}

namespace game::autopilot {

class Autopilot : public engine::InputSource {
 public:
  // With the game's behaviours: the menus, framed flight, mission flight, free flight, then the arcade range.
  explicit Autopilot(engine::Engine& engine);
  // With exactly these behaviours (tests); the first that fits flies.
  Autopilot(engine::Engine& engine, std::vector<std::unique_ptr<PilotBehaviour>> behaviours);

  void poll(engine::InputState& state, double now) override;

  // The behaviour that flew the last frame (null when none fitted).
  const PilotBehaviour* flying() const { return current_; }
  // A behaviour has nothing left to play (both campaigns won): the run ends.
  bool finished() const;

 private:
  bool answerPanels(PilotControls& controls);

  engine::Engine& engine_;
  std::vector<std::unique_ptr<PilotBehaviour>> behaviours_;
  PilotBehaviour* current_ = nullptr;
  double sceneStart_ = -1.0;  // when the scene the current behaviour began in started
  PilotControls last_;
};

}  // namespace game::autopilot
