// Carries its object along a path of world-space waypoints at a steady speed,
// turning it smoothly to face the way it goes. It starts from wherever the
// object stands and heads for waypoints[0]; every arrival at the next
// waypoint counts one in waypointsReached() (0 when the path begins). At the
// last waypoint it stops, or with loop heads for the first again and keeps
// counting. With no waypoints it stays where it is; with one it goes there
// and stays (looping or not). Movement runs on game time in update.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace kit {

class PathMover : public engine::Component {
 public:
  std::vector<glm::vec3> waypoints;
  float speed = 50.0f;         // units per second
  bool loop = false;
  // Seconds the heading takes to settle on a new direction (0 snaps).
  float turnSmoothing = 0.3f;

  int waypointsReached() const { return reached_; }
  // Index of the waypoint it heads for (waypoints.size() once it has stopped).
  int nextWaypoint() const { return next_; }
  // Stopped at the last waypoint (never while looping a path of two or more).
  bool finished() const;
  // Begins the path again: heads for waypoints[0] and counts from 0.
  void restart();

 protected:
  void update() override;

 private:
  int reached_ = 0;
  int next_ = 0;
};

}  // namespace kit
