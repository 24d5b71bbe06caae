/*
 * Calls setActive only when the state differs; an empty camera handle counts as off.
 */
#include "game/hud/show_with_camera.h"

#include "engine/render/camera.h"

namespace game {

void ShowWithCamera::follow() {
  if (!target) return;
  const bool on = camera && camera->enabled();
  if (target->activeSelf() != on) target->setActive(on);
}

}  // namespace game
