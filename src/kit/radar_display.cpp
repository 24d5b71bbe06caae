/*
 * Draws a round radar face with a dot for the object itself and one for each tracked object in
 * range. onGUI sizes the disc from the screen, then passes each object's position to blipOffset,
 * which flattens it onto the ground plane and turns it to the heading. Height plays no part, so an
 * object directly overhead shows at the centre.
 */
#include "kit/radar_display.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/gui/gui_calls.h"
#include "engine/ui/sprites.h"

namespace kit {

namespace {
constexpr float kBlipPixels = 7.0f;
}

void RadarDisplay::awake() {
  disc_ = engine::sprites::circle(128);
  ring_ = engine::sprites::ring(128, 5.0f);
}

std::optional<glm::vec2> RadarDisplay::blipOffset(const glm::vec3& world, float radiusPixels) const {
  glm::vec3 forward = transform().forward();
  forward.y = 0.0f;
  // Flying straight up or down has no heading: keep the last sensible one, north.
  if (glm::dot(forward, forward) < 1e-8f) forward = {0.0f, 0.0f, 1.0f};
  forward = glm::normalize(forward);
  // Forward turned a quarter turn in the ground plane: heading (0, 0, 1) gives right (1, 0, 0).
  const glm::vec3 right{forward.z, 0.0f, -forward.x};
  const glm::vec3 offset = world - transform().position();
  const float ahead = glm::dot(offset, forward);
  const float side = glm::dot(offset, right);
  if (!(range > 0.0f) || ahead * ahead + side * side > range * range) return std::nullopt;
  // Ahead is negated because GUI y grows downwards. With range 2500 and radiusPixels 100, a point
  // 1250 ahead lands at (0, -50).
  return glm::vec2{side, -ahead} * (radiusPixels / range);
}

void RadarDisplay::onGUI() {
  auto& platform = engine().platform();
  const float w = static_cast<float>(platform.screenWidth());
  const float h = static_cast<float>(platform.screenHeight());
  const float r = radius * h;
  const glm::vec2 c{centre.x * w, centre.y * h};
  const glm::vec4 tint = engine::gui::color();

  engine::gui::setColor(faceColour);
  engine::gui::drawTexture({c.x - r, c.y - r, 2.0f * r, 2.0f * r}, disc_);
  engine::gui::setColor(rimColour);
  engine::gui::drawTexture({c.x - r, c.y - r, 2.0f * r, 2.0f * r}, ring_);
  engine::gui::drawTexture({c.x - kBlipPixels * 0.5f, c.y - kBlipPixels * 0.5f, kBlipPixels, kBlipPixels}, disc_);

  for (const Track& track : tracks) {
    engine::gui::setColor(track.colour);
    for (const engine::GameObject* object : scene().findAllWithTag(track.tag)) {
      if (object == &gameObject()) continue;
      // The radius is cut by half a blip so that one at full range stays inside the rim.
      const auto at = blipOffset(object->transform().position(), r - kBlipPixels * 0.5f);
      if (!at) continue;
      engine::gui::drawTexture({c.x + at->x - kBlipPixels * 0.5f, c.y + at->y - kBlipPixels * 0.5f, kBlipPixels,
                                kBlipPixels},
                               disc_);
    }
  }
  // Puts back the GUI colour saved on entry, so later drawing is not tinted by the last track.
  engine::gui::setColor(tint);
}

}  // namespace kit
