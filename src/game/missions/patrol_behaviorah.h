// A ground patrol: walks its object around a ring of patrol points, pausing
// at each for a random while. At the third point it turns back toward the
// first during the pause; elsewhere it holds a heading of 20 degrees.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

class PatrolBehaviorah : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> patrolPoints;  // visited in order, wrapping to the first
  float patrolWalkSpeed = 0.0f;                               // units per second
  float delayAtPatrolPointMin = 2.0f;                         // seconds
  float delayAtPatrolPointMax = 5.0f;
  PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
  int patrolPointIndex = 0;               // the current destination
  float timeToWaitBeforeNextMove = -1.0f; // seconds left of the pause
  glm::vec3 rotatePlane{0.0f};            // Euler angles held while waiting

 protected:
  void start() override;
  void update() override;

 private:
  void move(float dt);
  void wait(float dt);
  void advance();
  // The patrol point's world position; false (logged once) when it is gone.
  bool pointAt(int index, glm::vec3& position);

  bool warned_ = false;
};

}  // namespace game
