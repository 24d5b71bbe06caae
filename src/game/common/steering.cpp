/*
 * Chooses one source by platform and never blends them: on Android the two axes are not read here.
 */
#include "game/common/steering.h"

#include "engine/core/engine.h"
#include "kit/tilt_calibrator.h"

namespace game {

glm::vec3 steeringInput(engine::Engine& engine) {
  if (engine.platform().isAndroid()) return kit::TiltCalibrator::of(engine).calibrated();
  const engine::InputState& in = engine.input();
  return {in.axis("Horizontal"), in.axis("Vertical"), 0.0f};
}

}  // namespace game
