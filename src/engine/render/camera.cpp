#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"

namespace engine {

Camera* Camera::main(const Scene& scene) {
  // Asked many times a frame: only the scene's few cameras are looked at.
  for (Camera* cam : scene.findComponents<Camera>())
    if (cam->enabled() && cam->gameObject().compareTag("MainCamera")) return cam;
  return nullptr;
}

Camera* Camera::onTop(const Scene& scene) {
  Camera* top = nullptr;
  for (Camera* cam : scene.findComponents<Camera>())
    if (cam->enabled() && !cam->gameObject().destroyPending() && (!top || cam->depth >= top->depth)) top = cam;
  return top;
}

int Camera::pixelWidth() const { return std::max(1, engine().platform().screenWidth()); }
int Camera::pixelHeight() const { return std::max(1, engine().platform().screenHeight()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::viewMatrix() const {
  // The inverse of the camera's world pose without scale.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  const float fov = clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad;
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n * 1.001f);
  return glm::perspectiveLH_NO(fov, aspect(), n, f);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * eye;
  // A point in the camera's plane would divide by zero; a tiny w keeps it finite
  // (far off screen), and behind the camera the negative w mirrors it as usual.
  float w = clip.w;
  if (std::fabs(w) < 1e-6f) w = std::signbit(w) ? -1e-6f : 1e-6f;
  const float x = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(pixelWidth());
  const float y = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(pixelHeight());
  return {x, y, eye.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  const float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  const float tanHalf = std::tan(clamp(fieldOfView, 0.01f, 179.0f) * kDeg2Rad * 0.5f);
  const glm::vec3 eye(ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z);
  return glm::vec3(glm::inverse(viewMatrix()) * glm::vec4(eye, 1.0f));
}

}  // namespace engine
