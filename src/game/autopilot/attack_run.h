// A ground attack as a pilot flies it, for both jets that hunt ground
// targets: run in high, dive on the target once near enough and lined up,
// pull out short of it or of the ground, and fly on until far enough out to
// turn back for the next run.
#pragma once
#include <glm/glm.hpp>

namespace game::autopilot {

// A climb angle (degrees, -10..15) that brings the jet to a height over the ground.
float holdHeight(float height, float below);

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
