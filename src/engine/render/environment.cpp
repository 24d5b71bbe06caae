#include "engine/render/environment.h"

#include <cmath>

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

const Environment& SceneEnvironment::of(const Scene& scene) {
  static const Environment defaults;
  for (SceneEnvironment* e : scene.findComponents<SceneEnvironment>())
    if (e->enabled()) return e->environment;
  return defaults;
}

}  // namespace engine
