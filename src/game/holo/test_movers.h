// Movers for trying out motion, firing and animation in a scene: hfhhf and
// translation fly forward (translation also flips its animator to
// "Multiroling" after 2 s), tttt fires its launcher while Space is held, and
// turning follows another object's orientation, yawing slower than it pitches
// and rolls.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace kit { class ProjectileLauncher; }

namespace game {

class hfhhf : public engine::Component {
 protected:
  void update() override;
};

class translation : public engine::Component {
 public:
  engine::Ref<engine::Animator> x;
  void a();

 protected:
  void start() override;
  void update() override;
};

class tttt : public engine::Component {
 public:
  engine::Ref<kit::ProjectileLauncher> wp;

 protected:
  void update() override;
};

class turning : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player_mover_parent;

 protected:
  void lateUpdate() override;
};

}  // namespace game
