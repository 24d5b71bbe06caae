/*
 * Moves an object between patrol points as a machine of two states. While moving, move() steers
 * straight at the current point and on arrival draws a random pause; wait() turns the object and
 * counts the pause down, then advance() picks the next point and returns to moving. update() runs
 * one of the two per frame, and does nothing with an empty list.
 */
#include "game/missions/patrol_behaviorah.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace game {
namespace {

constexpr float kArrivalDistance = 0.5f;
constexpr float kWaitHeading = 20.0f;   // degrees of world yaw held while waiting
constexpr float kTurnBackRate = 0.5f;   // of the way per second, at the third point
constexpr int kTurnBackIndex = 2;
// A drawn pause of 2 to 5 seconds therefore lasts about 1 to 4.
constexpr float kSkippedPause = 1.0f;   // the last second of every pause is not waited

}  // namespace

void PatrolBehaviorah::start() {
  patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
  patrolPointIndex = 0;
  timeToWaitBeforeNextMove = -1.0f;
  if (patrolPoints.empty())
    engine::log::warn("PatrolBehaviorah on '", gameObject().name(), "': no patrol points, it stays where it is");
}

void PatrolBehaviorah::update() {
  if (patrolPoints.empty()) return;
  const float dt = time().deltaTime;
  if (patrolBehaviorState == PatrolBehaviorState::MovingToNextPatrolPoint)
    move(dt);
  else
    wait(dt);
}

void PatrolBehaviorah::move(float dt) {
  glm::vec3 destination;
  // A missing point costs one frame: the index moves on and the next update tries its successor.
  if (!pointAt(patrolPointIndex, destination)) {
    advance();
    return;
  }
  transform().lookAt(destination);
  // lookAt has just turned the object's forward axis to the destination, so a step along z leads
  // there.
  transform().translate(glm::vec3(0, 0, patrolWalkSpeed * dt));
  if (glm::distance(transform().position(), destination) < kArrivalDistance) {
    timeToWaitBeforeNextMove = engine().random().range(delayAtPatrolPointMin, delayAtPatrolPointMax);
    patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
  }
}

void PatrolBehaviorah::wait(float dt) {
  glm::vec3 first;
  if (patrolPointIndex == kTurnBackIndex) {
    if (pointAt(0, first)) {
      const glm::quat toward = engine::lookRotation(first - transform().position());
      // Each frame covers a share of the angle still left, 0.01 of it at a dt of 0.02, so the turn
      // slows as it nears its end. The clamp stops a long frame from overshooting.
      transform().setRotation(glm::slerp(transform().rotation(), toward, engine::clamp01(dt * kTurnBackRate)));
    }
  } else {
    // Only the yaw is replaced; pitch and roll stay as they are.
    const glm::vec3 e = transform().eulerAngles();
    rotatePlane = {e.x, kWaitHeading, e.z};
    transform().setEulerAngles(rotatePlane);
  }
  timeToWaitBeforeNextMove -= dt;
  if (timeToWaitBeforeNextMove < kSkippedPause) advance();
}

void PatrolBehaviorah::advance() {
  // The list must not be empty here, or this divides by zero; update() sees to that.
  patrolPointIndex = (patrolPointIndex + 1) % static_cast<int>(patrolPoints.size());
  patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
}

bool PatrolBehaviorah::pointAt(int index, glm::vec3& position) {
  engine::GameObject* point =
      index >= 0 && index < static_cast<int>(patrolPoints.size()) ? patrolPoints[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
  if (!point) {
    if (!warned_)
      engine::log::warn("PatrolBehaviorah on '", gameObject().name(), "': patrol point ", index,
                        " is missing, it is skipped");
    // One flag serves all points, so only the first one found missing is logged.
    warned_ = true;
    return false;
  }
  position = point->transform().position();
  return true;
}

}  // namespace game
