// Free flight in a mission of the second campaign (a scene with gui1): the
// free flight's fight, aimed at what wins the mission. The enemy jets come
// first; in the mission won by landing, the enemy base comes first and then
// the runway: it flies out to a gate on the runway's extended centre line,
// turns in, throttles back and glides down with the gear out, and once on
// the wheels it brakes until the jet stands.
//
// On the way it holds the boost button while the target is far and a charge
// is left (the gauge shows none: it leaves the button alone), and taps the
// guided missile's button while one is loaded and a jet is in its seeker's
// reach, never twice within the controller's 1.5 s.
#pragma once
#include <glm/glm.hpp>

#include "game/autopilot/free_flight.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game::autopilot {

class MissionFlight : public FreeFlight {
 public:
  const char* name() const override { return "mission flight"; }
  bool fits(engine::Engine& engine) const override;
  void begin() override;
  void fly(engine::Engine& engine, PilotControls& controls) override;

  static constexpr int kBoostFinger = 3;
  static constexpr int kGuidedFinger = 4;

 protected:
  Targets chooseTargets(engine::Scene& scene) const override;

 private:
  // Whether the mission now asks for the landing (its base is gone).
  bool landingDue(engine::Scene& scene) const;
  void land(engine::Engine& engine, JetController& jet, const engine::GameObject& runway, PilotControls& controls);
  void boostWhenFar(engine::Engine& engine, const JetController& jet, PilotControls& controls) const;
  void fireGuided(engine::Engine& engine, PilotControls& controls);

  bool established_ = false;   // on the final approach, lined up with the runway
  bool slowing_ = false;       // the throttle is back for the landing
  double guidedAt_ = -1.0;     // game time of the last tap on the guided missile's button
};

}  // namespace game::autopilot
