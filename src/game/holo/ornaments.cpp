/*
 * Linesmovement draws a new target width once a second and eases the bar towards it every frame.
 * test builds its line once at start and then only rewrites the point positions from the running
 * time.
 */
#include "game/holo/ornaments.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"

namespace game {

void Linesmovement::start() {
  self = gameObject().getComponent<engine::Image>();
  if (!self) engine::log::warn("Linesmovement on '", gameObject().name(), "' has no image; the bar stays still");
  scheduleRepeating("Change", 0.0f, 1.0f, [this] { Change(); });
}

void Linesmovement::Change() { r = static_cast<float>(engine().random().range(0, 10)) / 10.0f; }

void Linesmovement::update() {
  if (!self) return;
  glm::vec3 s = transform().localScale();
  // At 1/60 s this closes 2.5% of the gap; about a fifth is still left when the next width is
  // drawn.
  s.x = engine::lerp(s.x, r, time().deltaTime * 1.5f);
  transform().setLocalScale(s);
}

void test::start() {
  line_ = &gameObject().addComponent<engine::LineRenderer>();
  line_->shading = engine::Shading::Additive;  // the additive particle look
  line_->startColor = c1;
  line_->endColor = c2;
  line_->startWidth = 0.2f;
  line_->endWidth = 0.2f;
  line_->useWorldSpace = false;
  // The point count is fixed here. A negative length becomes an empty line instead of wrapping to
  // a huge unsigned size.
  line_->positions.assign(static_cast<std::size_t>(std::max(0, lengthOfLineRenderer)), glm::vec3(0.0f));
}

void test::update() {
  if (!line_) return;
  const float now = static_cast<float>(time().time);
  for (std::size_t i = 0; i < line_->positions.size(); ++i) {
    const float fi = static_cast<float>(i);
    // Neighbours are 0.5 units and one radian apart, so 20 points span 9.5 units and about three
    // waves.
    line_->positions[i] = {fi * 0.5f, std::sin(now + fi), 0.0f};
  }
}

}  // namespace game
