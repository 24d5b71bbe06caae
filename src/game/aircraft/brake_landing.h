// HUD handlers that reach the player's jet: brake pressed / released and the
// gear button. Each finds the object tagged "Player" and calls its
// JetController.
#pragma once
#include "engine/core/component.h"

namespace game {

class JetController;

class brakeLanding : public engine::Component {
 public:
  void StartBrake();
  void StopBrake();
  void LandingMechanism();

 private:
  JetController* player() const;
};

}  // namespace game
