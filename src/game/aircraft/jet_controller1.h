// Framed flight, the first campaign's flight model: the jet is a child of a
// carrier that moves it through the level, and the pilot only weaves it
// sideways and up and down inside a box of the carrier's space. It banks,
// pitches and moves its control surfaces like JetController, and on the
// player's jet it makes a random barrel roll every 10 to 14 seconds. Its
// engines run at cruise power: the flames only flare up with the boost's
// afterburner.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "game/aircraft/jet_controls.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class JetController1 : public JetControls {
 public:
  // The box, in the carrier's space: local height and local sideways position.
  float UpperY = 10.0f;
  float LowerY = -10.0f;
  float UpperX = 20.0f;
  float LowerX = -20.0f;
  // Optional: the cruise flames at the nozzles, longer and brighter with the afterburner.
  engine::Ref<engine::ParticleSystem> EngineThrust;
  engine::Ref<engine::ParticleSystem> EngineThrust2;

  // Moves only feed the drag (nothing reads it): framed flight has no swipe rolls.
  void Moved2(int fingerId, glm::vec2 pos) override;
  void Rolling();
  void callib();

  // The seconds between two random rolls, chosen once at start-up (0 when it never rolls).
  float rollInterval() const { return rollInterval_; }

 protected:
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  // A flame as it was set up: the cruise the afterburner grows from.
  struct Cruise {
    float size = 1.0f, speed = 0.0f;
    glm::vec4 color{1.0f};
  };

  float rollInterval_ = 0.0f;
  Cruise cruise_[2];
};

}  // namespace game
