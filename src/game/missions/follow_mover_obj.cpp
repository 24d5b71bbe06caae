/*
 * Eases its object toward the carrier's world rotation and position, closing part of the gap on
 * each lateUpdate(). With no carrier it stays where it is.
 */
#include "game/missions/follow_mover_obj.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace game {

void follow_mover_obj::start() { catch_parent_timer = 5; }

void follow_mover_obj::lateUpdate() {
  engine::GameObject* carrier = player_mover_parent.get();
  if (!carrier) return;
  const float dt = time().deltaTime;
  const engine::Transform& p = carrier->transform();
  engine::Transform& own = transform();

  const glm::vec3 pe = p.eulerAngles();
  const glm::vec3 e = own.eulerAngles();
  own.setEulerAngles({engine::lerpAngle(e.x, pe.x + static_cast<float>(Xdeviation), dt * 6.0f),
                      engine::lerpAngle(e.y, pe.y, dt * 4.0f), engine::lerpAngle(e.z, pe.z, dt * 6.0f)});

  const glm::vec3 pp = p.position();
  const glm::vec3 o = own.position();
  // Height has a tenth of the sideways rate: at dt 0.02 it closes 1% of its gap, while x and z
  // close 10%.
  own.setPosition({engine::lerp(o.x, pp.x, dt * 5.0f), engine::lerp(o.y, pp.y + Yabove, dt * 0.5f),
                   engine::lerp(o.z, pp.z, dt * 5.0f)});
}

}  // namespace game
