// A ground attack as a pilot flies it, for both jets that hunt ground
// targets: run in high, dive on the target once near enough and lined up,
// pull out short of it or of the ground, and fly on until far enough out to
// turn back for the next run.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game::autopilot {

// A climb angle (degrees, -10..15) that brings the jet to a height over the ground.
float holdHeight(float height, float below);

// How a jet keeps clear of the ground: lower than `safeHeight` it climbs at
// least 15 degrees (but in an attack dive), and ground within `lookAhead`
// along its nose pulls it up at 30 (in a dive only ground short of the
// target, `shortOfTarget` before it).
struct GroundMargin {
  float safeHeight;
  float lookAhead;
  float shortOfTarget;
};
// The climb angle to fly this frame instead of `climb`, for `self`
// `below` over the ground with its target `distance` ahead.
float keepClear(engine::Engine& engine, const engine::GameObject& self, float climb, float below, float distance,
                bool diving, const GroundMargin& margin);

class AttackRun {
 public:
  struct Shape {
    float height;    // the run in flies this high over the ground...
    float runIn;     // ...and dives from this far out (along the ground)
    float breakOff;  // it pulls out this close to the target...
    float pullOut;   // ...or this close to the ground
  };
  explicit AttackRun(const Shape& shape) : shape_(shape) {}

  // This frame's climb angle toward the target at `toAim` (from the jet,
  // nose along `nose`), `below` over the ground; `diving` tells whether
  // this is the dive, where the gun has its chance.
  float climb(const glm::vec3& nose, const glm::vec3& toAim, float below, bool& diving);
  // Pulling out and flying on: the nose stays on its heading.
  bool breaking() const { return breaking_; }
  // A new target: the next run starts from where the jet is.
  void reset() { breaking_ = false; }

 private:
  Shape shape_;
  bool breaking_ = false;
};

}  // namespace game::autopilot
