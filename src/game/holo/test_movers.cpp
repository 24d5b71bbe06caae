/*
 * Runs four independent behaviours, each from its own per-frame callback and with no state shared
 * between them. The two that fly scale their step by deltaTime, so 10 and 50 are units per second
 * along the object's own z axis, whatever the frame rate.
 */
#include "game/holo/test_movers.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/math/mathf.h"
#include "kit/projectile_launcher.h"

namespace game {

void hfhhf::update() { transform().translate({0.0f, 0.0f, 10.0f * time().deltaTime}, engine::Space::Self); }

void translation::start() { schedule("a", 2.0f, [this] { a(); }); }

void translation::a() {
  if (engine::Animator* animator = x.get())
    animator->setBool("Multiroling", true);
  else
    engine::log::warn("translation on '", gameObject().name(), "' has no animator to set \"Multiroling\" on");
}

void translation::update() { transform().translate({0.0f, 0.0f, 50.0f * time().deltaTime}, engine::Space::Self); }

void tttt::update() {
  if (!input().key(engine::Key::Space)) return;
  // Called on every frame the key is down, not once per press.
  if (kit::ProjectileLauncher* launcher = wp.get()) launcher->shoot();
}

void turning::lateUpdate() {
  const engine::GameObject* target = player_mover_parent.get();
  if (!target) return;
  const glm::vec3 to = target->transform().eulerAngles();
  const glm::vec3 from = transform().eulerAngles();
  const float dt = time().deltaTime;
  // Each step covers a share of the remaining angle, so the turn slows as it closes in: at dt
  // 0.02, pitch and roll cover 12 percent and yaw 8 percent.
  transform().setEulerAngles({engine::lerpAngle(from.x, to.x, dt * 6.0f), engine::lerpAngle(from.y, to.y, dt * 4.0f),
                              engine::lerpAngle(from.z, to.z, dt * 6.0f)});
}

}  // namespace game
