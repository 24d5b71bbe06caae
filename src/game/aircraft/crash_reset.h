// The test range's answer to flying into the ground: with no hit points or
// mission to lose there, the jet starts again where it first stood, landed,
// at idle, gear down, and a message shows for a moment. The ground is found
// by a ray from high above the jet, so a jet already under a hillside counts.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class CrashReset : public engine::Component {
 public:
  std::vector<std::string> groundTags{"Scene"};  // objects that count as ground
  float clearance = 1.0f;                        // the jet's origin this close above the ground touches it
  engine::Ref<engine::GameObject> message;       // optional, shown for messageSeconds after a crash
  float messageSeconds = 2.5f;

 protected:
  void start() override;
  void lateUpdate() override;

 private:
  bool touchesGround() const;
  void restart();

  glm::vec3 startPosition_{0.0f};
  glm::vec3 startEuler_{0.0f};
  float startSpeed_ = 0.0f;
};

}  // namespace game
