#include "engine/render/environment.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"

namespace engine {

float Environment::fogAmount(float distance) const {
  distance = std::fmax(distance, 0.0f);
  switch (fogMode) {
    case FogMode::Off: return 0.0f;
    case FogMode::Linear:
      if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
      return clamp01((distance - fogStart) / (fogEnd - fogStart));
    case FogMode::Exponential: return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0.0f;
}

float skyLowestElevation(const Environment& env, const glm::vec3& eye, float nearClip, float farClip) {
  constexpr float kWholeDome = -glm::half_pi<float>();
  const ClosedFloor& f = env.closedFloor;
  // A ray `d` down from the horizon meets the floor h / sin(d) away, h / tan(d)
  // out. It must land inside the square, and short of the far plane by a
  // margin the depth buffer resolves (the far plane is flat: a point nearer
  // than `reach` is nearer than the plane whichever way it lies).
  const float h = eye.y - f.height;
  const float out = f.halfSize - std::fmax(std::fabs(eye.x - f.centre.x), std::fabs(eye.z - f.centre.y));
  const float reach = farClip * 0.9f;
  // Close to the floor its nearest points would be cut by the near plane.
  if (!(f.halfSize > 0.0f) || !(out > 0.0f) || !(h > nearClip * 4.0f) || !(h < reach)) return kWholeDome;
  return -std::fmax(std::asin(h / reach), std::atan2(h, out));
}

const Environment& SceneEnvironment::of(const Scene& scene) {
  static const Environment defaults;
  for (SceneEnvironment* e : scene.findComponents<SceneEnvironment>())
    if (e->enabled()) return e->environment;
  return defaults;
}

}  // namespace engine
