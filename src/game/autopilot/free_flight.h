// Free flight (the jet with JetController: throttle, runway, gear): full
// throttle down the runway, gear up once clear of the ground, then the
// nearest target: turn and dive or climb toward where the gun's rounds will
// meet it, hold the gun button while the nose is on it, hold the missile
// button while the missiles have a lock. It keeps clear of the ground (pulls
// up when low or when the ground is ahead) and breaks off a ground attack
// before it flies into the target; it rolls (G) while an enemy missile
// closes in. After a crash it simply takes off again.
#pragma once
#include <vector>

#include "game/autopilot/attack_run.h"
#include "game/autopilot/pilot_behaviour.h"
#include "game/autopilot/sight.h"

namespace engine {
class GameObject;
}

namespace game {
class JetController;
}

namespace game::autopilot {

class FreeFlight : public PilotBehaviour {
 public:
  const char* name() const override { return "free flight"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override {
    track_.clear();
    attack_.reset();
  }
  void fly(engine::Engine& engine, PilotControls& controls) override;

  // The fingers on the gun and missile buttons.
  static constexpr int kGunFinger = 1;
  static constexpr int kMissileFinger = 2;

 protected:
  // What to hunt now: the targets, whether they are left to the bomb bay,
  // and whether the missiles may be fired at the jets that lock on.
  struct Targets {
    std::vector<engine::GameObject*> list;
    bool bombing = false;
    bool missiles = true;
  };
  virtual Targets chooseTargets(engine::Scene& scene) const;

  // The stick that turns the jet toward a heading and eases it to a climb
  // angle (degrees): heading turns at up to 80 degrees a second at full
  // stick; pitch is an attitude the jet eases toward, so the command
  // overshoots to get there.
  static void steer(const JetController& jet, float wantHeading, float wantClimb, PilotControls& controls);

  engine::GameObject* target() const { return track_.target(); }

 private:
  // The climb angle to fly this frame, keeping clear of the ground.
  float chooseClimb(engine::Engine& engine, engine::GameObject& self, engine::GameObject* target,
                    const glm::vec3& toAim, float below, float airspeed, bool bombing);

  TargetTrack track_;
  // Ground attacks run in this high, dive from this far out, and pull out this
  // close to the target or to the ground.
  static constexpr AttackRun::Shape kAttackRun{.height = 450.0f, .runIn = 1300.0f, .breakOff = 260.0f, .pullOut = 70.0f};
  AttackRun attack_{kAttackRun};
};

}  // namespace game::autopilot
