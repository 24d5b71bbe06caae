// Framed flight, the first campaign's flight model: the jet is a child of a
// carrier that moves it through the level, and the pilot only weaves it
// sideways and up and down inside a box of the carrier's space. It banks,
// pitches and moves its control surfaces like JetController, and on the
// player's jet it makes a random barrel roll every 10 to 14 seconds.
#pragma once
#include <glm/glm.hpp>

#include "game/aircraft/jet_controls.h"

namespace game {

class JetController1 : public JetControls {
 public:
  // The box, in the carrier's space: local height and local sideways position.
  float UpperY = 10.0f;
  float LowerY = -10.0f;
  float UpperX = 20.0f;
  float LowerX = -20.0f;

  // Moves only feed the drag (nothing reads it): framed flight has no swipe rolls.
  void Moved2(int fingerId, glm::vec2 pos) override;
  void Rolling();
  void callib();

  // The seconds between two random rolls, chosen once at start-up (0 when it never rolls).
  float rollInterval() const { return rollInterval_; }

 protected:
  void start() override;
  void update() override;

 private:
  float rollInterval_ = 0.0f;
};

}  // namespace game
