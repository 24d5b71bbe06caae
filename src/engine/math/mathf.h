// Scalar helpers shared by every subsystem. Angles are in degrees.
#pragma once
#include <glm/glm.hpp>
#include <limits>

namespace engine {

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);

// a + (b - a) * t, with t clamped to 0..1.
float lerp(float a, float b, float t);
// a + b, held at the ends of int's range instead of wrapping around.
int saturatingAdd(int a, int b);
glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);

// v wrapped into 0..length (length excluded).
float repeat(float v, float length);
// The shortest signed difference b - a in -180..180.
float deltaAngle(float a, float b);
// Like lerp, but along the shorter arc; the result is a + d * t, not wrapped.
float lerpAngle(float a, float b, float t);
// An angle wrapped into 0..360.
float wrapAngle360(float degrees);

float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

// Critically damped smoothing towards target; velocity is the caller's state.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// The share of what is left that an exponential ease at `rate` (1/s) closes
// in dt seconds: 0 for no time or no rate, toward 1 for a long step.
float easeStep(float rate, float dt);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float v);

}  // namespace engine
