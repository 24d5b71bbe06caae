#include "game/missions/command_sounds.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

CommandSounds* CommandSounds::find(const engine::Scene& scene) {
  engine::GameObject* radio = scene.findWithTag("cva");
  return radio ? radio->getComponent<CommandSounds>() : nullptr;
}

void CommandSounds::NicShot() { engine::log::debug("Radio: nice shot"); }
void CommandSounds::TargetDestroyed() { engine::log::debug("Radio: target destroyed"); }
void CommandSounds::CleaUpMindd() { engine::log::debug("Radio: clear up your mind"); }

}  // namespace game
