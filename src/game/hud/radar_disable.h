// Hides the player's radar exactly while its own object (a panel) is shown,
// provided the player existed when the panel came up.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "kit/radar_display.h"

namespace game {

class RadarDisable : public engine::Component {
 public:
  engine::Ref<kit::RadarDisplay> rd;

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  kit::RadarDisplay* playerRadar() const;
};

}  // namespace game
