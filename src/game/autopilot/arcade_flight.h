// The arcade range (a scene with the kit-flown overlay, GameUI), flown with
// the mouse and the keys as a player flies it: the mouse's motion rolls and
// pitches the jet, A and D yaw it, W speeds it up, Fire1 fires and R swaps the
// gun and the missiles. It hunts the enemy jets first, with the missiles while
// they lock on and the gun otherwise, then the ground targets in diving runs
// with the gun, keeping clear of the ground. It reads the score off the
// overlay; once the score is high enough, nothing is left to shoot or its
// time on the range is up, it lets go and the run ends. On the game-over
// screen it taps Restart, on the pause screen Resume.
#pragma once
#include "game/autopilot/attack_run.h"
#include "game/autopilot/pilot_behaviour.h"
#include "game/autopilot/sight.h"

namespace kit {
class FlightPhysics;
class ProjectileLauncher;
}  // namespace kit

namespace game::autopilot {

class ArcadeFlight : public PilotBehaviour {
 public:
  const char* name() const override { return "arcade range"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override;
  void fly(engine::Engine& engine, PilotControls& controls) override;
  bool actsWhilePaused() const override { return true; }
  bool finished() const override { return finished_; }

  static constexpr int kFinger = 1;  // taps the overlay's buttons
  // It stops at this score (every enemy jet and a few ground targets)...
  static constexpr int kEnoughScore = 2500;
  // ...or after this long on the range (game seconds, over every restart).
  static constexpr double kMaxSeconds = 420.0;
  // The game-over screen is looked at this long before Restart.
  static constexpr double kGameOverPause = 1.5;

 private:
  // Taps the overlay's button of that text; false when it is not shown.
  bool tapButton(engine::Engine& engine, const char* text, PilotControls& controls);
  void hunt(engine::Engine& engine, kit::FlightPhysics& jet, PilotControls& controls);
  // Taps R when the selected weapon is not the wanted one.
  void chooseWeapon(engine::Engine& engine, bool wantMissiles, PilotControls& controls);

  TargetTrack track_;
  // Ground attacks run in this high, dive from this far out, and pull out this
  // close to the target or to the ground.
  static constexpr AttackRun::Shape kAttackRun{.height = 380.0f, .runIn = 1300.0f, .breakOff = 240.0f, .pullOut = 70.0f};
  AttackRun attack_{kAttackRun};
  double rangeStart_ = -1.0;   // game time it first flew the range
  double gameOverAt_ = -1.0;   // game time the game-over screen was first seen
  double switchedAt_ = -1.0;   // game time of the last tap on R
  bool fingerDown_ = false;
  bool finished_ = false;
};

}  // namespace game::autopilot
