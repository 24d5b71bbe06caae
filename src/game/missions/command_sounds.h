// The mission's radio voice on the object tagged "cva". For now it is only the
// face that hits and misses talk to: the callouts log a debug line each, and
// the clips and their source come with the mission rules.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace game {

class CommandSounds : public engine::Component {
 public:
  // The radio of the scene: the component on the object tagged "cva", or null.
  static CommandSounds* find(const engine::Scene& scene);

  virtual void NicShot();
  virtual void TargetDestroyed();
  virtual void CleaUpMindd();
};

}  // namespace game
