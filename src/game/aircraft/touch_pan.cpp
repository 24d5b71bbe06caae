/*
 * Adds up finger motion in Mag and moves the main camera by it each frame. The touch callbacks
 * write the drag state and update reads it, so a finger held still keeps the camera moving.
 */
#include "game/aircraft/touch_pan.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace game {

void TouchPan::start() {
  touches_.registerMethods(*this, &TouchPan::Begin1, &TouchPan::Ended1, &TouchPan::Cancelled1, &TouchPan::Moved1,
                           &TouchPan::Stationary1);
}

void TouchPan::onDestroy() { touches_.removeAll(engine()); }

void TouchPan::Begin1(int, glm::vec2 pos) {
  Current = pos;
  Previous = pos;
  Mag = {0.0f, 0.0f};
}

void TouchPan::Moved1(int, glm::vec2 pos) {
  // Previous stays put while Fire1 is up, so the next accepted move also counts the distance
  // skipped here.
  if (!engine().input().button("Fire1")) return;
  Current = pos;
  Mag += pos - Previous;
  Previous = pos;
}

void TouchPan::Ended1(int, glm::vec2) {
  FingerUp = true;
  Previous = Current = {0.0f, 0.0f};
}

void TouchPan::update() {
  const float dt = time().deltaTime;
  if (FingerUp) {
    Mag.x = engine::lerp(Mag.x, 0.0f, dt * 5.0f);
    Mag.y = engine::lerp(Mag.y, 0.0f, dt * 5.0f);
  }
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  engine::Transform& t = cam->transform();

  // Pan only an axis that is inside its bounds; one already out is only clamped back.
  const glm::vec3 local = t.localPosition();
  glm::vec3 world = t.position();
  // A Mag.x of 100 with factor 0.15 and a 0.02 s frame moves x by 100 * 0.003 = 0.3 units.
  if (local.x >= minX && local.x <= maxX) world.x = engine::lerp(world.x, world.x - Mag.x, dt * panFactor_);
  if (local.z >= minY && local.z <= maxY) world.z = engine::lerp(world.z, world.z + Mag.y, dt * panFactor_);
  t.setPosition(world);

  // Read again because the bounds are local while the move above was in world space.
  glm::vec3 p = t.localPosition();
  p.x = engine::clamp(p.x, minX, maxX);
  p.z = engine::clamp(p.z, minY, maxY);
  t.setLocalPosition(p);
}

}  // namespace game
