// A ground turret: turns toward the player every physics step and fires its
// weapon while the player is in range, in front of it (within about 25
// degrees of its aim) and in sight. The sight ray keeps its last verdict when
// it hits nothing at all.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace kit {
class ProjectileLauncher;
}

namespace game {

class Turretfire : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;       // the object tagged "Player", found at start
  int Range = 0;                                // firing distance
  engine::Ref<kit::ProjectileLauncher> weapon;  // none: the turret only turns
  float delay = 0.0f;                           // seconds between shots
  float t = 0.0f;                               // game time of the last shot
  bool fire = false;                            // the last sight ray hit the player

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  void look(float dt);
};

}  // namespace game
