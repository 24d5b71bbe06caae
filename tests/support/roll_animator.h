// An animator that carries the two roll parameters ("Multiroling" right,
// "MultirolingN" left) and no clips: what the flight models set, read back.
#pragma once
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace testing_support {

inline engine::Animator& addRollAnimator(engine::GameObject& o) {
  auto& animator = o.addComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->addBool("Multiroling");
  controller->addBool("MultirolingN");
  controller->addState("Level", nullptr);
  animator.setController(controller);
  return animator;
}

}  // namespace testing_support
