// Speed and height read-outs of the free-flight HUD: the airspeed as an
// integer followed by "KN", the world height after "ALT".
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class JetController;

class FlightReadout : public engine::Component {
 public:
  engine::Ref<JetController> jet;
  engine::Ref<engine::Text> speed;
  engine::Ref<engine::Text> height;

 protected:
  void lateUpdate() override;
};

}  // namespace game
