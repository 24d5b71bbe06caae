// Damage smoke: shows the object's smoke effect once it has lost more than a
// quarter of the hit points it started with. The smoke stays on.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class HitPoints;

class smokeActivator : public engine::Component {
 public:
  float temp = 0.0f;                            // hit points when first enabled
  engine::Ref<engine::GameObject> DamageSmoke;  // inactive until shown

 protected:
  void start() override;
  void update() override;

 private:
  engine::Ref<HitPoints> hitPoints_;
};

}  // namespace game
