/*
 * Clamps, blends, wraps angles and eases values, one call at a time with no state kept here. The
 * only thing carried between calls is the velocity that smoothDamp updates through its reference.
 */
#include "engine/math/mathf.h"

#include <limits>

#include <algorithm>
#include <cmath>

namespace engine {

// A NaN fails both comparisons and comes back unchanged.
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * clamp01(t); }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

// floor rounds down for negatives too, so repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
// rounding error at the ends; length must not be 0.
float repeat(float v, float length) {
  return clamp(v - std::floor(v / length) * length, 0.0f, length);
}

// From 10 to 350 the wrapped difference is 340, which becomes -20.
float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// From 350 to 10 at t 0.5 the result is 360, not 180.
float lerpAngle(float a, float b, float t) {
  float d = repeat(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return a + d * clamp01(t);
}

float wrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which this turns into 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float easeStep(float rate, float dt) { return 1.0f - std::exp(-std::max(rate, 0.0f) * std::max(dt, 0.0f)); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  // The zero test avoids dividing by zero when maxDistance is negative.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  if (dt <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap to maxSpeed * smoothTime is what bounds the speed.
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot: arriving past the target lands on it and stops.
  if ((originalTarget - current > 0.0f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = 0.0f;
  }
  return out;
}

// nearbyint follows the current rounding mode, which is half to even by default.
float roundHalfEven(float v) { return std::nearbyint(v); }

int saturatingAdd(int a, int b) {
  // Widened first, so the sum itself cannot overflow.
  const long long sum = static_cast<long long>(a) + b;
  constexpr long long lo = std::numeric_limits<int>::min();
  constexpr long long hi = std::numeric_limits<int>::max();
  return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

}  // namespace engine
