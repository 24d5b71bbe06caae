// Keeps an object (a cockpit interior) active exactly while a camera is
// enabled, so views from outside the aircraft never see it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Camera;
}

namespace game {

class ShowWithCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> target;

 protected:
  void start() override { follow(); }
  void lateUpdate() override { follow(); }

 private:
  void follow();
};

}  // namespace game
