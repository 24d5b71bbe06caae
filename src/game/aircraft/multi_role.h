// A diagnostic swipe logger: writes "right" or "left" for horizontal drags of
// more than 30 pixels while "Fire1" is held. No effect on play.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/common/touch_registrations.h"

namespace game {

class MultiRole : public engine::Component {
 public:
  glm::vec4 Previous{0.0f};
  glm::vec4 Current{0.0f};
  glm::vec4 Mag{0.0f};

  void Begin4(int fingerId, glm::vec2 pos);
  void Moved4(int fingerId, glm::vec2 pos);
  void Ended4(int fingerId, glm::vec2 pos);
  void Cancelled4(int fingerId, glm::vec2 pos);
  void Stationary4(int fingerId, glm::vec2 pos);

 protected:
  void start() override;
  void onDestroy() override;

 private:
  TouchRegistrations touches_;
};

}  // namespace game
