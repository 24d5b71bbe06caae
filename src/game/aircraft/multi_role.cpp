#include "game/aircraft/multi_role.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

void MultiRole::start() {
  touches_.registerAll(*this, {
                                  .began = [this](int f, glm::vec2 p) { Begin4(f, p); },
                                  .ended = [this](int f, glm::vec2 p) { Ended4(f, p); },
                                  .cancelled = [this](int f, glm::vec2 p) { Cancelled4(f, p); },
                                  .moved = [this](int f, glm::vec2 p) { Moved4(f, p); },
                                  .stationary = [this](int f, glm::vec2 p) { Stationary4(f, p); },
                              });
}

void MultiRole::onDestroy() { touches_.removeAll(engine()); }

void MultiRole::Begin4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Ended4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Cancelled4(int, glm::vec2) { Mag = glm::vec4(0.0f); }
void MultiRole::Stationary4(int, glm::vec2) { Mag = glm::vec4(0.0f); }

void MultiRole::Moved4(int, glm::vec2 pos) {
  if (!engine().input().button("Fire1")) return;
  Current = glm::vec4(pos, 0.0f, 0.0f);
  if (pos.x > Previous.x && Mag.x > 30.0f) engine::log::debug("right");
  if (pos.x < Previous.x && Mag.x < -30.0f) engine::log::debug("left");
  Mag += Current - Previous;
  Previous = Current;
}

}  // namespace game
