#include "kit/target_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gui/gui_calls.h"
#include "engine/gui/gui_scale.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "kit/view_cameras.h"

namespace kit {
namespace {

// A thin white ring with a gap at each quarter (the GUI tint colours it); made once.
engine::TexturePtr ringTexture() {
  static const engine::TexturePtr tex = [] {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, "target ring");
    t->fill({1, 1, 1, 0});
    const float c = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
        const float r = std::sqrt(dx * dx + dy * dy);
        const bool gap = std::abs(dx) < 4.0f || std::abs(dy) < 4.0f;
        if (r > c - 4.0f && r <= c && !gap) t->setPixel(x, y, {1, 1, 1, 1});
      }
    return t;
  }();
  return tex;
}

// A gun sight: a small cross with a gap in the middle.
engine::TexturePtr sightTexture() {
  static const engine::TexturePtr tex = [] {
    constexpr int kSize = 32;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, "gun sight");
    t->fill({1, 1, 1, 0});
    for (int i = 0; i < kSize; ++i)
      for (int w = 15; w <= 16; ++w)
        if (i < 11 || i > 20) {
          t->setPixel(i, w, {1, 1, 1, 1});
          t->setPixel(w, i, {1, 1, 1, 1});
        }
    return t;
  }();
  return tex;
}

// The distance under a ring, at the screen's GUI scale.
engine::GuiStyle distanceStyle(float scale) {
  engine::GuiStyle s = engine::GuiSkin::builtin().label;
  s.alignment = engine::TextAlign::UpperCenter;
  s.fontSize = std::max(1, static_cast<int>(std::lround(13.0f * scale)));
  return s;
}

}  // namespace

engine::Camera* TargetMarkers::view() const {
  if (const auto* views = scene().findComponent<ViewCameras>())
    if (engine::Camera* c = views->currentCamera(); c && c->isActiveAndEnabled()) return c;
  return engine::Camera::main(scene());
}

void TargetMarkers::onGUI() {
  if (!engine::gui::drawingPass() || time().timeScale <= 0.0f) return;
  const engine::Camera* cam = view();
  if (!cam) return;
  const float screenHeight = static_cast<float>(engine().platform().screenHeight());
  // The sizes are a 1280x720 screen's pixels, grown with the screen.
  const float scale = engine::guiScale(engine().platform());
  const float sight = sightSize * scale, marker = markerSize * scale;
  const engine::GuiStyle distanceLabel = distanceStyle(scale);
  // GUI pixels of a world point, when it is in front of the view.
  const auto onScreen = [&](const glm::vec3& world, glm::vec2& out) {
    const glm::vec3 sp = cam->worldToScreenPoint(world);
    out = {sp.x, screenHeight - sp.y};
    return sp.z > 0.0f;
  };
  engine::gui::setColor(color);
  if (glm::vec2 at; sightDistance > 0.0f && onScreen(transform().position() + transform().forward() * sightDistance, at))
    engine::gui::drawTexture({at.x - sight * 0.5f, at.y - sight * 0.5f, sight, sight}, sightTexture());

  const glm::vec3 eye = cam->transform().position();
  const float half = marker * 0.5f;
  std::vector<glm::vec2> marked;
  for (const std::string& tag : targetTags)
    for (const engine::GameObject* target : scene().findAllWithTag(tag)) {
      const glm::vec3 at = target->transform().position();
      const float distance = glm::length(at - eye);
      glm::vec2 p;
      if (!(distance <= range) || !onScreen(at, p)) continue;
      // Targets that crowd one spot (a base's buildings far off) share the first one's marker.
      if (std::any_of(marked.begin(), marked.end(), [&](const glm::vec2& m) { return glm::distance(m, p) < marker; }))
        continue;
      marked.push_back(p);
      engine::gui::drawTexture({p.x - half, p.y - half, marker, marker}, ringTexture());
      engine::gui::label({p.x - 40.0f * scale, p.y + half, 80.0f * scale, 20.0f * scale},
                         std::to_string(static_cast<int>(distance)) + " m", distanceLabel);
    }
}

}  // namespace kit
