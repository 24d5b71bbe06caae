// What the autopilot does with the player's controls in one frame: the two
// steering axes, the mouse's motion, the keys it holds, the fingers it has on
// the screen and the "Fire1" button. A behaviour fills a fresh set every frame; the autopilot
// turns the difference from the last frame into input events, so a press is
// a control held for a frame or more and a release is letting go of it.
#pragma once
#include <map>
#include <set>

#include <glm/glm.hpp>

#include "engine/input/input_state.h"

namespace game::autopilot {

struct PilotControls {
  float horizontal = 0.0f;  // -1..1, the "Horizontal" axis
  float vertical = 0.0f;    // -1..1, the "Vertical" axis (+1 pushes the nose down)
  glm::vec2 mouseMotion{0.0f};  // the held cursor's movement this frame, pixels (+y up)
  std::set<engine::Key> keys;
  std::map<int, glm::vec2> fingers;  // finger id -> screen point, pixels from the bottom left
  bool fire1 = false;

  void hold(engine::Key key) { keys.insert(key); }
  void touch(int finger, const glm::vec2& point) { fingers[finger] = point; }
};

// Feeds the input state with the changes from `before` to `now`: axes every
// frame, the mouse's motion when it moves, keys and "Fire1" on change,
// fingers down / moved / up.
void applyControls(const PilotControls& before, const PilotControls& now, engine::InputState& state);

}  // namespace game::autopilot
