// Framed flight (the jet with JetController1, riding its carrier along the
// mission's path): weave inside the box to bring the crosshair (the nose's
// line) onto the enemy jet ahead easiest to line up, hold the fire button
// while the rounds would meet it, switch to the missiles whenever they have a
// lock (back to the gun when they lose it or run out), send a guided missile
// after a target that stays out of reach, and boost toward one far ahead.
// The aim is led by the target's motion relative to the jet, as a player
// learns to lead it.
#pragma once
#include <glm/glm.hpp>

#include "game/autopilot/pilot_behaviour.h"
#include "game/autopilot/sight.h"

namespace game::autopilot {

class FramedFlight : public PilotBehaviour {
 public:
  const char* name() const override { return "framed flight"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override;
  void fly(engine::Engine& engine, PilotControls& controls) override;

  static constexpr int kFireFinger = 1;
  static constexpr int kSwitchFinger = 2;
  static constexpr int kGuidedFinger = 3;
  static constexpr int kBoostFinger = 4;

 private:
  // Taps the weapon switch when the selected weapon is not the one wanted.
  void chooseWeapon(engine::Engine& engine, bool wantMissiles, PilotControls& controls);

  TargetTrack track_;
  TargetTrack self_;
  TargetTrack carrier_;
  // Fires a guided missile (they find a jet well off the nose) when the
  // target has stayed out of the box's reach for a while.
  void fireGuided(engine::Engine& engine, bool outOfReach, PilotControls& controls);
  // Holds the boost button (the jet surges forward in its box) while charges remain.
  void boost(engine::Engine& engine, PilotControls& controls) const;

  double switchedAt_ = -1.0;  // game time of the last tap on the weapon switch
  double guidedAt_ = -1.0;    // and on the guided-missile button
  float outOfReach_ = 0.0f;   // seconds the target has been out of the box's reach
};

}  // namespace game::autopilot
