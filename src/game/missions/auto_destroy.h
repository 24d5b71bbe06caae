// A short-lived object (a spark, a shell case) that destroys itself once its
// time has run out.
#pragma once
#include "engine/core/component.h"

namespace game {

class AutoDestroy : public engine::Component {
 public:
  float time = 0.0f;  // game seconds left to live

 protected:
  void update() override;
};

}  // namespace game
