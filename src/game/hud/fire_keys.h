// The first campaign's trigger on every device: holding "Fire1" (left Ctrl,
// the mouse's left button, a finger on the screen, a gamepad's A) presses the
// fire button, letting go releases it. A press is one press however many
// devices hold it, so the fire graphic grows once.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class FireController;

class FireKeys : public engine::Component {
 public:
  engine::Ref<FireController> controller;

 protected:
  void update() override;

 private:
  bool held_ = false;
};

}  // namespace game
