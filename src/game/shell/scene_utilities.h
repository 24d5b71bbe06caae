// Small scene helpers: an object switched on after a delay (activator), a
// background that follows its panel on and off (Enableactive), and an image
// filled up again when its object goes away (Disable).
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace game {

class activator : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ToActive;
  float tim = 0.0f;

  void Activate();

 protected:
  void start() override;
};

class Enableactive : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Bg;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class Disable : public engine::Component {
 protected:
  void onDisable() override;
};

}  // namespace game
