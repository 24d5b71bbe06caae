// The engine start switch on the free-flight HUD: off, the throttle, brake,
// exhaust and wing-tip trails go and the flight model stops reading input and
// moving the jet; on, they all come back.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class JetController;

class EngineController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> slider;  // the throttle slider; its state says whether the engine runs
  engine::Ref<engine::GameObject> Brake;
  engine::Ref<JetController> jc;
  engine::Ref<engine::GameObject> EngineThrust;
  engine::Ref<engine::GameObject> WingLine1;
  engine::Ref<engine::GameObject> WingLine2;

  void Engine();
};

}  // namespace game
