/*
 * Compares two frames of held controls and passes on the difference; no memory is kept here, so
 * `before` must be the set applied last time, or controls stay held or get pressed twice.
 */
#include "game/autopilot/pilot_controls.h"

#include <algorithm>

namespace game::autopilot {

void applyControls(const PilotControls& before, const PilotControls& now, engine::InputState& state) {
  state.setDeviceAxis("Horizontal", std::clamp(now.horizontal, -1.0f, 1.0f));
  state.setDeviceAxis("Vertical", std::clamp(now.vertical, -1.0f, 1.0f));
  if (now.mouseMotion != glm::vec2(0.0f)) state.addMouseMotion(now.mouseMotion);
  for (engine::Key k : before.keys)
    if (!now.keys.count(k)) state.setKey(k, false);
  for (engine::Key k : now.keys)
    if (!before.keys.count(k)) state.setKey(k, true);
  if (now.fire1 != before.fire1) state.setDeviceButton("Fire1", now.fire1);

  // A lifted finger is absent from `now`, so its release uses the point stored in `before`.
  for (const auto& [finger, point] : before.fingers)
    if (!now.fingers.count(finger)) state.touchUp(finger, point);
  for (const auto& [finger, point] : now.fingers) {
    const auto was = before.fingers.find(finger);
    if (was == before.fingers.end())
      state.touchDown(finger, point);
    else if (was->second != point)
      state.touchMove(finger, point);
  }
}

}  // namespace game::autopilot
