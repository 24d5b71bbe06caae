// Keeps a HUD crosshair over the point the jet's nose aims at, a fixed
// distance ahead, as seen by the main camera (which sways and leans).
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Boresight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> aircraft;  // left empty: the "Player" active at start (the chosen one)
  float distance = 1500.0f;

 protected:
  void start() override;
  void lateUpdate() override;
};

}  // namespace game
