/*
 * Each late update either switches the companions off while the bar is inactive, or restores the
 * recorded ones and forgets them once it is active. An empty bar handle changes nothing.
 */
#include "game/hud/top_bar_companions.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "kit/radar_display.h"

namespace game {

std::vector<engine::Component*> TopBarCompanions::companions() const {
  std::vector<engine::Component*> found;
  if (engine::GameObject* player = scene().findWithTag("Player"))
    if (auto* radar = player->getComponentInChildren<kit::RadarDisplay>(true)) found.push_back(radar);
  for (const auto& overlay : overlays)
    if (engine::GameObject* o = overlay.get())
      if (auto* canvas = o->getComponent<engine::Canvas>()) found.push_back(canvas);
  return found;
}

void TopBarCompanions::lateUpdate() {
  const engine::GameObject* bar = TopBar.get();
  if (!bar) return;
  if (bar->activeInHierarchy()) {
    for (const auto& part : hidden_)
      if (engine::Component* c = part.get()) c->setEnabled(true);
    hidden_.clear();
    return;
  }
  // Kept off while the bar is hidden: a panel closing over a hidden bar turns
  // the radar back on.
  for (engine::Component* part : companions()) {
    // A part that is already off is not recorded, so the bar's return will not switch on something
    // that others had hidden.
    if (!part->enabled()) continue;
    part->setEnabled(false);
    // A part switched on again meanwhile is already listed; the check keeps it from being recorded
    // twice.
    if (std::none_of(hidden_.begin(), hidden_.end(), [part](const auto& h) { return h.get() == part; }))
      hidden_.emplace_back(part);
  }
}

}  // namespace game
