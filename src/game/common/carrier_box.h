// The box of its carrier's local space that a framed jet weaves in: the
// player's jet in the first campaign (JetController1) and the enemy jets
// riding their carriers (EnemyJetAI) keep to it the same way.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

struct CarrierBox {
  float lowerX, upperX;  // sideways
  float lowerY, upperY;  // height
};

// One frame's weave of `jet`: with a sideways command (command.x not 0) it
// moves move.x along its own right, with a vertical one move.y along its own
// up, each only while it is inside the box on that axis and kept to that axis
// of the carrier's space. Then it is put back inside: onto the sideways edges,
// and 0.1 inside the floor and ceiling, so it never rests on them.
void weaveInBox(engine::Transform& jet, const CarrierBox& box, glm::vec2 command, glm::vec2 move);

}  // namespace game
