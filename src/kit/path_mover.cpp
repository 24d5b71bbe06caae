/*
 * Spends each frame's travel distance along the waypoints, then turns the object toward the next
 * one. next_ is the goal and reached_ the running count; a loop resets only next_.
 */
#include "kit/path_mover.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace kit {

bool PathMover::finished() const {
  const int n = static_cast<int>(waypoints.size());
  return n > 0 && next_ >= n;
}

void PathMover::restart() {
  reached_ = 0;
  next_ = 0;
}

void PathMover::update() {
  const int n = static_cast<int>(waypoints.size());
  const float dt = time().deltaTime;
  if (n == 0 || next_ >= n || !(dt > 0.0f)) return;

  engine::Transform& t = transform();
  glm::vec3 pos = t.position();
  const glm::vec3 start = pos;
  // At speed 50 and a step of 0.02 s the budget is 1 unit: a waypoint 0.4 away is reached and 0.6
  // goes toward the next.
  float budget = speed * dt;
  // Close waypoints may be passed several in one frame; a lap at most, so a
  // loop of coincident points cannot spin here.
  for (int arrivals = 0; arrivals <= n && next_ < n; ++arrivals) {
    const glm::vec3 goal = waypoints[static_cast<std::size_t>(next_)];
    const float d = glm::length(goal - pos);
    if (d > budget) {
      pos += (goal - pos) * (budget / d);
      break;
    }
    pos = goal;
    budget -= d;
    ++reached_;
    ++next_;
    if (next_ >= n && loop && n > 1) next_ = 0;
  }
  t.setPosition(pos);

  glm::vec3 heading = pos - start;
  // After the last waypoint there is nothing ahead, so the way just travelled gives the heading.
  if (next_ < n) {
    const glm::vec3 ahead = waypoints[static_cast<std::size_t>(next_)] - pos;
    if (glm::length(ahead) > 1e-4f) heading = ahead;
  }
  if (!(glm::length(heading) > 1e-4f)) return;
  const glm::quat current = t.rotation();
  // setForward supplies the goal rotation, and the slerp from the saved one then goes only part of
  // the way.
  t.setForward(heading);
  if (turnSmoothing > 0.0f) {
    const float k = 1.0f - std::exp(-dt / turnSmoothing);
    t.setRotation(glm::slerp(current, t.rotation(), k));
  }
}

}  // namespace kit
