// A perspective view of the scene. Cameras draw in order of depth (higher
// later, over lower); screen points are pixels with the origin at the bottom
// left and z the distance along the camera's forward (negative behind it).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Scene;

enum class ClearMode {
  Sky,         // colour and depth cleared, the environment's sky drawn behind everything
  SolidColor,  // colour cleared to backgroundColor, depth cleared
  DepthOnly,   // only depth cleared: draws over the cameras before it (cockpit over chase view)
  Nothing,     // draws over what is there, depth included
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 5000.0f;
  int depth = 0;
  ClearMode clear = ClearMode::Sky;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(const Scene& scene);
  // The enabled camera drawn last (the highest depth; of equal ones the latest
  // made), whose view the player sees over the others (a cockpit over the
  // chase view), or null. What marks things on screen projects through it.
  static Camera* onTop(const Scene& scene);

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  glm::mat4 viewMatrix() const;        // world to camera space (x right, y up, z forward)
  glm::mat4 projectionMatrix() const;  // camera space to clip space, depth -1..1
  glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  // World point to pixels (origin bottom left); z is the depth in front of the camera.
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  // Pixels plus a depth in front of the camera back to a world point.
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
};

}  // namespace engine
