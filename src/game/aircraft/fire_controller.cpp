/*
 * Fires the selected launcher while one trigger is held, and keeps the selection visible through
 * icon size. The sizes are also state: change compares them to learn which weapon is selected, so
 * other code must not rescale the icons. Each update clears the trigger where the rules demand it,
 * then shoots, then refreshes the counters.
 */
#include "game/aircraft/fire_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/hud/camera_switch.h"
#include "kit/projectile_launcher.h"

namespace game {
namespace {

void scale(const engine::Ref<engine::GameObject>& o, float factor) {
  if (o) o->transform().setLocalScale(o->transform().localScale() * factor);
}

float size(const engine::Ref<engine::GameObject>& o) { return o ? glm::length(o->transform().localScale()) : 0.0f; }

}  // namespace

void FireController::start() {
  gun_ = launcherTagged(scene(), "gunl");
  missiles_ = launcherTagged(scene(), "missilel");
  scale(Bullet, kEnlarged);
  wp = gun_;
  // Needs gun_ and missiles_ to be set, as it reaches them through the two launcher overrides.
  takeStartCounts();
  if (fire) tempLocalFireScale = fire->transform().localScale();
}

void FireController::fireStart() {
  chk = true;
  scale(fire, kEnlarged);
}

void FireController::fireStop() {
  chk = false;
  scale(fire, 1.0f / kEnlarged);
}

void FireController::change() {
  const float gunIcon = size(Bullet);
  const float missileIcon = size(Missile);
  // Equal sizes, such as 0 and 0 when both icons are missing, do not tell which weapon is
  // selected, so nothing changes.
  if (gunIcon == missileIcon) return;
  const bool toMissiles = gunIcon > missileIcon;
  // Icons scaled 1.25 and 1 become 1 and 1.25, ready for the next comparison.
  scale(Bullet, toMissiles ? 1.0f / kEnlarged : kEnlarged);
  scale(Missile, toMissiles ? kEnlarged : 1.0f / kEnlarged);
  if (playerExists()) wp = toMissiles ? missiles_ : gun_;
}

void FireController::update() {
  if (noEnemyJetLeft() && !keepsFiringWithoutEnemies()) chk = false;
  if (paused()) {
    chk = false;  // the trigger must be pressed again after the pause
    if (fire && glm::length(fire->transform().localScale()) > 1.0f) fire->transform().setLocalScale(tempLocalFireScale);
    CameraSwitch::c = false;
  }
  if (chk)
    if (kit::ProjectileLauncher* selected = wp.get()) shootWith(*selected);
  showCounts(true);
}

}  // namespace game
