// The HUD parts drawn outside the top bar, the player's radar, the crosshair
// overlay and the enemy indicators, go and come back with the bar, so a won or
// lost mission's last seconds, a panel or the pause never leave them alone on
// screen (in the second campaign the indicators' own rule, the first
// campaign's flags, would keep them up until the clock stops).
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class TopBarCompanions : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TopBar;
  // Canvases of their own, switched off whole: the crosshair overlay's, the indicators'.
  std::vector<engine::Ref<engine::GameObject>> overlays;

 protected:
  void lateUpdate() override;

 private:
  std::vector<engine::Component*> companions() const;

  // What this switched off, to switch back on with the bar (and nothing else:
  // the cockpit view hides the crosshair its own way).
  std::vector<engine::Ref<engine::Component>> hidden_;
};

}  // namespace game
