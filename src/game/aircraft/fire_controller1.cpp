/*
 * Fires missiles and gun from two independent triggers, so both can shoot in one frame. start must
 * find the launchers before takeStartCounts reads them. Each update clears the triggers first, so
 * a pause stops both weapons before either shoots, and ends by refreshing the counters without
 * blinking icons.
 */
#include "game/aircraft/fire_controller1.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/hud/camera_switch.h"
#include "kit/projectile_launcher.h"

namespace game {

void FireController1::start() {
  wp = launcherTagged(scene(), "gunl");
  wp1 = launcherTagged(scene(), "missilel");
  takeStartCounts();
}

void FireController1::closeMissileBundle() {
  engine::log::debug("close");
  FireControls::closeMissileBundle();
}

void FireController1::update() {
  if (noEnemyJetLeft()) {
    if (!keepsFiringWithoutEnemies()) chk = false;
    chkf = false;
  }
  if (paused()) {
    chk = false;
    chkf = false;
    CameraSwitch::c = false;
  }
  if (chk)
    if (kit::ProjectileLauncher* missiles = wp1.get()) shootWith(*missiles);
  if (chkf)
    if (kit::ProjectileLauncher* gun = wp.get()) shootWith(*gun);
  showCounts(false);
}

}  // namespace game
