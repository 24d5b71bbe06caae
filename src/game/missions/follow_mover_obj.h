// Trails a path carrier smoothly: turns toward its heading (with extra pitch)
// and glides toward it, slowly settling at a height above it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class follow_mover_obj : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player_mover_parent;  // the carrier followed
  int Xdeviation = 0;                                   // extra pitch, degrees
  float Yabove = 0.0f;                                  // height above the carrier
  int catch_parent_timer = 0;                           // 5 once started

 protected:
  void start() override;
  void lateUpdate() override;
};

}  // namespace game
