/*
 * Switches objects or refills an image from a timer or the component's own enable and disable
 * callbacks.
 */
#include "game/shell/scene_utilities.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

void activator::start() {
  schedule("Activate", tim, [this] { Activate(); });
}

void activator::Activate() {
  if (engine::GameObject* o = ToActive.get()) o->setActive(true);
}

void Enableactive::onEnable() {
  if (engine::GameObject* bg = Bg.get()) bg->setActive(true);
}

void Enableactive::onDisable() {
  if (engine::GameObject* bg = Bg.get()) bg->setActive(false);
}

void Disable::onDisable() {
  // Refilling on the way out means the image is already full when it is next shown.
  if (auto* image = gameObject().getComponent<engine::Image>()) image->fillAmount = 1.0f;
}

}  // namespace game
