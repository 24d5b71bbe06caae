/*
 * Steps a transform along its own axes, then corrects the result in its parent's space, where the
 * box is measured.
 */
#include "game/common/carrier_box.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace game {

void weaveInBox(engine::Transform& t, const CarrierBox& box, glm::vec2 command, glm::vec2 move) {
  if (command.x != 0.0f && t.localPosition().x >= box.lowerX && t.localPosition().x <= box.upperX) {
    const float y = t.localPosition().y;
    t.translate({move.x, 0.0f, 0.0f}, engine::Space::Self);
    // A banked jet's own right also points up or down, so the saved height is restored; z keeps
    // what the move gave it.
    t.setLocalPosition({t.localPosition().x, y, t.localPosition().z});
  }
  if (command.y != 0.0f && t.localPosition().y >= box.lowerY && t.localPosition().y <= box.upperY) {
    const float x = t.localPosition().x;
    t.translate({0.0f, move.y, 0.0f}, engine::Space::Self);
    t.setLocalPosition({x, t.localPosition().y, t.localPosition().z});
  }

  glm::vec3 p = t.localPosition();
  p.x = engine::clamp(p.x, box.lowerX, box.upperX);
  if (p.y <= box.lowerY)
    p.y = box.lowerY + 0.1f;
  else if (p.y >= box.upperY)
    p.y = box.upperY - 0.1f;
  t.setLocalPosition(p);
}

}  // namespace game
