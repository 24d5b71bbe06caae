// Device tilt relative to a reference the player sets: calibrate() takes the
// current accelerometer reading as neutral, calibrated() is the reading now
// minus that reference. One per engine.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/subsystem.h"

namespace kit {

class TiltCalibrator : public engine::Subsystem {
 public:
  explicit TiltCalibrator(engine::Engine& engine) : engine_(engine) {}
  // The engine's calibrator, added on first use when the app has not added one.
  static TiltCalibrator& of(engine::Engine& engine);

  void calibrate() { reference_ = engine_.input().acceleration(); }
  glm::vec3 calibrated() const { return engine_.input().acceleration() - reference_; }

 private:
  engine::Engine& engine_;
  glm::vec3 reference_{0.0f};
};

}  // namespace kit
