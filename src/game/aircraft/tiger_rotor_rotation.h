// Spins its object about one of its own axes at `speed` degrees a second:
// z when z is set, else x when x is set, else y (y itself is never read).
#pragma once
#include "engine/core/component.h"

namespace game {

class TigerRotorRotation : public engine::Component {
 public:
  int speed = 0;
  bool x = false, y = false, z = false;

 protected:
  void update() override;
};

}  // namespace game
