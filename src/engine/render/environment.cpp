#include "engine/render/environment.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/scene.h"
#include "engine/render/ground_occluder.h"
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

std::vector<float> skyColumnsLowest(const std::vector<float>& ground, int columns, float lowest) {
  std::vector<float> out(static_cast<std::size_t>(std::max(columns, 0)), lowest);
  if (columns < 1 || ground.size() != static_cast<std::size_t>(HorizonCuller::kBins)) return out;
  const float step = glm::two_pi<float>() / static_cast<float>(columns);
  // Per edge, the gentlest of the slopes under it: the bins from one end's to the other's.
  std::vector<float> edge(out.size());
  for (int k = 0; k < columns; ++k) {
    const float a0 = step * static_cast<float>(k), a1 = step * static_cast<float>(k + 1);
    const int first = HorizonCuller::binOf(std::cos(a0), std::sin(a0));
    const int last = HorizonCuller::binOf(std::cos(a1), std::sin(a1));
    float slope = ground[static_cast<std::size_t>(first)];
    for (int b = first; b != last;) {
      b = (b + 1) % HorizonCuller::kBins;
      slope = std::fmin(slope, ground[static_cast<std::size_t>(b)]);
    }
    // Above the horizon the edge's middle stands higher than its ends, by
    // the cosine of half the angle between them.
    if (slope > 0.0f) slope *= std::cos(0.5f * step);
    edge[static_cast<std::size_t>(k)] = std::atan(slope);  // minus infinity gives -pi/2
  }
  for (int k = 0; k < columns; ++k) {
    const float under = std::fmin(edge[static_cast<std::size_t>(k)], edge[static_cast<std::size_t>((k + columns - 1) % columns)]);
    out[static_cast<std::size_t>(k)] = std::fmax(lowest, under);
  }
  return out;
}

const Environment& SceneEnvironment::of(const Scene& scene) {
  static const Environment defaults;
  for (SceneEnvironment* e : scene.findComponents<SceneEnvironment>())
    if (e->enabled()) return e->environment;
  return defaults;
}

}  // namespace engine
