// Free flight (the jet with JetController: throttle, runway, gear): full
// throttle down the runway, gear up once clear of the ground, then the
// nearest target: turn and dive or climb toward where the gun's rounds will
// meet it, hold the gun button while the nose is on it, hold the missile
// button while the missiles have a lock. It keeps clear of the ground (pulls
// up when low or when the ground is ahead) and breaks off a ground attack
// before it flies into the target. After a crash it simply takes off again.
#pragma once
#include "game/autopilot/pilot_behaviour.h"
#include "game/autopilot/sight.h"

namespace game::autopilot {

class FreeFlight : public PilotBehaviour {
 public:
  const char* name() const override { return "free flight"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override { track_.clear(); }
  void fly(engine::Engine& engine, PilotControls& controls) override;

  // The fingers on the gun and missile buttons.
  static constexpr int kGunFinger = 1;
  static constexpr int kMissileFinger = 2;

 private:
  TargetTrack track_;
};

}  // namespace game::autopilot
