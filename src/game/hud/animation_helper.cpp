/*
 * Swaps fill origins 0 and 1 on each enable, leaving other values and objects without an image
 * untouched.
 */
#include "game/hud/animation_helper.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

void animationHelper::onEnable() {
  auto* image = gameObject().getComponent<engine::Image>();
  if (!image) return;
  if (image->fillOrigin == 0)
    image->fillOrigin = 1;
  else if (image->fillOrigin == 1)
    image->fillOrigin = 0;
}

}  // namespace game
