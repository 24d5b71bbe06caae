// The clips and controllers every built aircraft shares.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace content {

// Seconds for one full roll, and for a wheel to retract.
inline constexpr float kRollSeconds = 1.2f;
inline constexpr float kWheelSeconds = 1.0f;
inline constexpr float kCanopySeconds = 1.5f;

// "Multiroling" rolls right, "MultirolingN" left, about the animated object's
// own z (the nose axis), looping while the bool holds; when it drops, the
// turn under way finishes and the model fades back to level. One controller
// serves every aircraft.
engine::AnimatorControllerPtr rollController();

// A wheel swinging from its rest pose to `retracted` (local Euler degrees).
engine::AnimationClipPtr wheelClip(const std::string& name, const glm::vec3& retracted);

// "CockpitDown" 1 closes the canopy (its rest pose), 0 swings it open by
// openDegrees about its rear hinge. startOpen picks the pose it starts in.
engine::AnimatorControllerPtr canopyController(float openDegrees, bool startOpen);

}  // namespace content
