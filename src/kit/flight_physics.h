// A light arcade jet's flight: whoever flies it (a player's controller, a
// pilot of the game's own) calls the controls each frame, and the jet moves
// at the end of the frame with what it was given.
//
// - axisControl(roll, pitch): each clamped to -2..2 (a value that is not a
//   number counts as 0); positive rolls right and raises the nose. Without a
//   roll command the wings drift back to level.
// - turnControl(value): the yaw grows by dt x value x yawSpeed; the frame's
//   calls add up (a -1 and a +1 in one frame cancel).
// - speedUp(): the forward speed eases toward maxSpeed; without it, toward
//   cruiseSpeed. Diving gains speed, climbing costs it.
// - Banked wings turn the jet, and lift holds it up only while it is fast
//   and its wings are level enough; otherwise gravity wins and it sinks.
// - Closer than groundClearance above ground (any static collider outside its
//   own hierarchy, found by a ray from high above) it has crashed: the
//   kit::Damageable on it takes crashDamage once, and it stops moving.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace kit {

class WeaponSelector;

class FlightPhysics : public engine::Component {
 public:
  static constexpr float kMaxAxis = 2.0f;

  float rollSpeed = 110.0f;     // degrees a second per unit of roll control
  float pitchSpeed = 55.0f;     // degrees a second per unit of pitch control
  float yawSpeed = 30.0f;       // degrees a second per unit of turn control
  float bankTurnRate = 40.0f;   // heading change, degrees a second, with the wings vertical
  float levelling = 1.2f;       // how fast (1/s) the wings level out with no roll command
  float maxSpeed = 320.0f;      // units a second
  float cruiseSpeed = 150.0f;
  float throttleResponse = 0.6f;  // 1/s: how fast speedUp closes the gap to maxSpeed
  float dragResponse = 0.25f;     // 1/s: how fast the speed settles back to cruise
  float stallSpeed = 110.0f;    // below it lift no longer carries the jet's weight
  float gravity = 30.0f;        // units a second squared
  float groundClearance = 2.0f;
  int crashDamage = 1000000;
  float speed = 150.0f;         // forward speed now

  void axisControl(float roll, float pitch);
  void turnControl(float value);
  void speedUp();
  // The WeaponSelector on the same object (null without one).
  WeaponSelector* weaponSelector() const;

  bool crashed() const { return crashed_; }
  // Bank in degrees: positive with the right wing down, up to +-180 upside down.
  float bank() const;
  // World velocity over the last frame.
  glm::vec3 velocity() const { return velocity_; }
  // This frame's commands so far (after clamping).
  glm::vec2 axisCommand() const { return axis_; }
  float turnCommand() const { return turn_; }

 protected:
  void lateUpdate() override;

 private:
  void steer(float dt);
  void move(float dt);
  bool touchesGround() const;
  void crash();

  glm::vec2 axis_{0.0f};
  float turn_ = 0.0f;
  bool throttle_ = false;
  float sink_ = 0.0f;  // world units a second downward that lift has not caught
  glm::vec3 velocity_{0.0f};
  bool crashed_ = false;
};

}  // namespace kit
