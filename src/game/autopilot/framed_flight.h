// Framed flight (the jet with JetController1, riding its carrier along the
// mission's path): weave inside the box to bring the crosshair (the nose's
// line) onto the nearest enemy jet ahead, hold the fire button while the
// rounds would meet it, and switch to the missiles whenever they have a lock
// (back to the gun when they lose it or run out). The aim is led by the
// target's motion relative to the jet, as a player learns to lead it.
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

 private:
  // Taps the weapon switch when the selected weapon is not the one wanted.
  void chooseWeapon(engine::Engine& engine, bool wantMissiles, PilotControls& controls);

  TargetTrack track_;
  TargetTrack self_;
  TargetTrack carrier_;
  double switchedAt_ = -1.0;  // game time of the last tap on the weapon switch
};

}  // namespace game::autopilot
