/*
 * Projects a point ahead of the aircraft through the main camera and moves its own rectangle
 * there. Camera and canvas are looked up every frame, so a change of main camera is followed.
 */
#include "game/hud/boresight.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Boresight::start() {
  if (!aircraft) aircraft = scene().findWithTag("Player");
}

void Boresight::lateUpdate() {
  auto* rect = gameObject().getComponent<engine::RectTransform>();
  engine::Camera* cam = engine::Camera::main(scene());
  engine::Canvas* canvas = engine::canvasOf(gameObject());
  if (!aircraft || !rect || !cam || !canvas) return;
  const engine::Transform& t = aircraft->transform();
  const glm::vec3 screen = cam->worldToScreenPoint(t.position() + t.forward() * distance);
  if (screen.z <= 0.0f) return;  // behind the camera: keep the last place
  // Screen points count from a corner, so the half size is taken off: on 1920x1080 at canvas scale
  // 1.5, (1110, 540) becomes (100, 0).
  const glm::vec2 half(static_cast<float>(engine().platform().screenWidth()) * 0.5f,
                       static_cast<float>(engine().platform().screenHeight()) * 0.5f);
  const float scale = canvas->scaleFactor();
  if (scale <= 0.0f) return;
  // Anchored at the canvas centre: offset from it in canvas units.
  rect->setAnchoredPosition((glm::vec2(screen) - half) / scale);
}

}  // namespace game
