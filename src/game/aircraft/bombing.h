// Automatic bomb release: every second it picks a moment 0, 1 or 2 seconds
// ahead, and then drops a bomb from `bbb` when a ray along the object's
// forward direction meets the ground (a collider on an object tagged "ground").
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kit {
class ProjectileLauncher;
}

namespace game {

class bombing : public engine::Component {
 public:
  engine::Ref<kit::ProjectileLauncher> bbb;  // the bomb launcher

  void startBombing();
  void fir();

 protected:
  void start() override;
};

}  // namespace game
