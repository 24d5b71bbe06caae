#include "kit/target_markers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gui/gui_calls.h"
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

const engine::GuiStyle& distanceStyle() {
  static const engine::GuiStyle style = [] {
    engine::GuiStyle s = engine::GuiSkin::builtin().label;
    s.alignment = engine::TextAlign::UpperCenter;
    s.fontSize = 13;
    return s;
  }();
  return style;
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
  const glm::vec3 eye = cam->transform().position();
  const float screenHeight = static_cast<float>(engine().platform().screenHeight());
  const float half = markerSize * 0.5f;
  for (const std::string& tag : targetTags)
    for (const engine::GameObject* target : scene().findAllWithTag(tag)) {
      const glm::vec3 at = target->transform().position();
      const float distance = glm::length(at - eye);
      if (!(distance <= range)) continue;
      const glm::vec3 sp = cam->worldToScreenPoint(at);
      if (!(sp.z > 0.0f)) continue;  // behind the view
      const float x = sp.x, y = screenHeight - sp.y;
      engine::gui::setColor(color);
      engine::gui::drawTexture({x - half, y - half, markerSize, markerSize}, ringTexture());
      engine::gui::label({x - 40.0f, y + half, 80.0f, 20.0f}, std::to_string(static_cast<int>(distance)) + " m",
                         distanceStyle());
    }
}

}  // namespace kit
