/*
 * Turns the target's direction and the height over the ground into a climb angle in degrees.
 * AttackRun::climb remembers between frames whether the jet is running in or pulling away;
 * keepClear can raise an angle but never lowers it.
 */
#include "game/autopilot/attack_run.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "game/autopilot/sight.h"

namespace game::autopilot {

// 100 units too low gives 100 * 0.08 = 8 degrees; the 15 degree limit is reached 187.5 units below
// the height.
float holdHeight(float height, float below) { return std::clamp((height - below) * 0.08f, -10.0f, 15.0f); }

float keepClear(engine::Engine& engine, const engine::GameObject& self, float climb, float below, float distance,
                bool diving, const GroundMargin& margin) {
  if (!diving && below < margin.safeHeight) climb = std::max(climb, 15.0f);
  const engine::Transform& t = self.transform();
  const float reach = diving ? std::min(margin.lookAhead, distance - margin.shortOfTarget) : margin.lookAhead;
  if (clearance(engine, t.position(), t.forward(), margin.lookAhead, &self) < reach) climb = std::max(climb, 30.0f);
  return climb;
}

float AttackRun::climb(const glm::vec3& nose, const glm::vec3& toAim, float below, bool& diving) {
  const float distance = glm::length(toAim);
  const float flat = glm::length(glm::vec2(toAim.x, toAim.z));
  const float turnOff = std::abs(engine::deltaAngle(headingOf(nose), headingOf(toAim)));
  // Both conditions must hold: with runIn 1300 and height 380, the jet must be more than 1300 out
  // and above 304 before it turns back.
  if (breaking_ && flat > shape_.runIn && below > shape_.height * 0.8f) breaking_ = false;
  if (!breaking_ &&
      (distance < shape_.breakOff || below < shape_.pullOut || (flat < shape_.runIn * 0.5f && turnOff > 30.0f)))
    breaking_ = true;
  diving = false;
  if (breaking_) return below < shape_.height ? 20.0f : holdHeight(shape_.height, below);
  if (flat > shape_.runIn || turnOff > 15.0f) return holdHeight(shape_.height, below);
  diving = true;
  return std::clamp(climbOf(toAim), -40.0f, 10.0f);
}

}  // namespace game::autopilot
