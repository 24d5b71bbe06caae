// Desktop keys for what phones do on the HUD: E / Q move the throttle slider
// up / down, B holds the wheel brake, L toggles the landing gear.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Slider;
}

namespace game {

class FlightKeys : public engine::Component {
 public:
  engine::Ref<engine::Slider> throttle;
  float throttleRate = 0.5f;  // of the slider's range per second

 protected:
  void update() override;
};

}  // namespace game
