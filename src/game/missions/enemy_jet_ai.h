// An enemy jet weaving inside its carrier. The carrier flies the mission's
// path; the jet, its child, moves left, right, up, down or diagonally inside
// a rectangle of the carrier's local space, banking and pitching into each
// move and rolling when it reverses. Every FixedTime seconds, after a random
// delay of up to RandomTime, it picks a new manoeuvre.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
}

namespace game {

class EnemyJetAI : public engine::Component {
 public:
  // Manoeuvre numbers, as Decision() draws them.
  enum Manoeuvre { kLD = 0, kR, kL, kU, kD, kRU, kRD, kLU, kManoeuvreCount };

  glm::vec3 Erot{0.0f};  // local Euler angles as steered; taken from the jet at start
  // The current manoeuvre; at most one is set.
  bool R = false, L = false, U = false, D = false, RD = false, RU = false, LD = false, LU = false;
  float UpperY = 0.0f, LowerY = 0.0f;  // local height limits
  float UpperX = 0.0f, LowerX = 0.0f;  // local sideways limits
  engine::Ref<engine::Animator> jet;   // bools "Multiroling" and "MultirolingN" roll it
  float FixedTime = 3.0f;              // seconds between decisions
  float RandomTime = 1.0f;             // longest random delay before each decision
  int p = kLD;                         // the previous manoeuvre; the first decision follows an LD

  void delay();     // schedules Decision() after a random delay
  void Decision();  // a new manoeuvre at random, rolling on a reversal
  void reset();     // ends the roll
  void stopFlares();

 protected:
  void start() override;
  void update() override;

 private:
  // -1, 0 or 1: the current manoeuvre's sideways (right +) and vertical (up +) sense.
  int sideways() const;
  int vertical() const;
};

}  // namespace game
