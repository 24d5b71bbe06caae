/*
 * Looks the radar up under the object tagged "Player", switches it off on enabling and back on
 * when disabled. The handle in rd links the two steps; if it is empty, disabling does nothing.
 */
#include "game/hud/radar_disable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game {

kit::RadarDisplay* RadarDisable::playerRadar() const {
  engine::GameObject* player = scene().findWithTag("Player");
  return player ? player->getComponentInChildren<kit::RadarDisplay>(true) : nullptr;
}

void RadarDisable::onEnable() {
  if (scene().findWithTag("Player")) {
    rd = playerRadar();
    if (kit::RadarDisplay* radar = rd.get()) radar->setEnabled(false);
  }
}

void RadarDisable::start() {
  if (scene().findWithTag("Player")) rd = playerRadar();
}

void RadarDisable::onDisable() {
  if (kit::RadarDisplay* radar = rd.get()) radar->setEnabled(true);
}

}  // namespace game
