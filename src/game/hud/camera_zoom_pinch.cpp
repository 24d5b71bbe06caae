/*
 * Measures how the gap between two moving fingers changed and shifts the camera's field of view by
 * a fixed step. The measurements are stored before the speed and camera checks, so they are
 * updated even on frames that do not zoom.
 */
#include "game/hud/camera_zoom_pinch.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace game {
namespace {

float fingerSpeed(const engine::Touch& t, float frameDt) {
  // A touch that changed this very instant has no elapsed time of its own yet.
  const float elapsed = t.deltaTime > 0.0f ? t.deltaTime : frameDt;
  return elapsed > 0.0f ? glm::length(t.deltaPosition) / elapsed : 0.0f;
}

}  // namespace

void CameraZoomPinch::update() {
  const auto& touches = engine().input().touches();
  if (touches.size() != 2) return;
  const engine::Touch& t0 = touches[0];
  const engine::Touch& t1 = touches[1];
  if (t0.phase != engine::TouchPhase::Moved || t1.phase != engine::TouchPhase::Moved) return;

  curDist = t0.position - t1.position;
  // Taking off each finger's movement gives its earlier position: fingers now at x 100 and 300
  // that moved by -10 and +10 were 180 apart, so touchDelta is 20.
  prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
  touchDelta = glm::length(curDist) - glm::length(prevDist);
  const float frameDt = time().realDeltaTime;
  speedTouch0 = fingerSpeed(t0, frameDt);
  speedTouch1 = fingerSpeed(t1, frameDt);
  if (speedTouch0 <= minPinchSpeed || speedTouch1 <= minPinchSpeed || !selectedCamera) return;

  float& fov = selectedCamera->fieldOfView;
  // Only a gap that grew by more than 1 pixel narrows the view; at the default step, 60 then
  // becomes 56.
  if (touchDelta <= 1.0f) {
    fov = engine::clamp(fov + static_cast<float>(zoomspeed), 40.0f, 90.0f);
    engine::log::debug("zoomout");
  } else {
    fov = engine::clamp(fov - static_cast<float>(zoomspeed), 40.0f, 90.0f);
    engine::log::debug("zoomin");
  }
}

}  // namespace game
