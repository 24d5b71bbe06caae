/*
 * Looks for the calibrator before adding one, so callers share one reference.
 */
#include "kit/tilt_calibrator.h"

namespace kit {

TiltCalibrator& TiltCalibrator::of(engine::Engine& engine) {
  if (auto* c = engine.subsystem<TiltCalibrator>()) return *c;
  return engine.addSubsystem<TiltCalibrator>(engine);
}

}  // namespace kit
