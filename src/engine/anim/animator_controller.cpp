/*
 * Fills in the parameters, states and transitions an animator runs on. addState hands out indices
 * that setDefaultState and the transition calls take, so states are normally added first.
 * Parameters are found by name with a linear search.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

void AnimatorController::addParameter(const std::string& name, ParameterType type, float value) {
  for (AnimatorParameter& p : parameters_)
    if (p.name == name) {
      log::warn("Animator controller: parameter '", name, "' declared twice; keeping the last");
      // Overwriting in place keeps the parameter's index, so one name has one slot in the list
      // even when its type changes.
      p.type = type;
      p.defaultValue = value;
      return;
    }
  parameters_.push_back({name, type, value});
}

void AnimatorController::addBool(const std::string& name, bool value) {
  addParameter(name, ParameterType::Bool, value ? 1.0f : 0.0f);
}
void AnimatorController::addInteger(const std::string& name, int value) {
  addParameter(name, ParameterType::Int, static_cast<float>(value));
}
void AnimatorController::addTrigger(const std::string& name) { addParameter(name, ParameterType::Trigger, 0.0f); }

int AnimatorController::addState(const std::string& name, AnimationClipPtr clip, float speed, std::optional<bool> loop) {
  // Settled here, so a later change to the clip's own flag does not reach this state. It has to
  // come before the push_back, which moves clip away and leaves it null.
  const bool looping = loop.value_or(clip ? clip->loop : false);
  states_.push_back({name, std::move(clip), speed, looping});
  return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::setDefaultState(int index) {
  // Only states already added pass, so this has to follow the matching addState.
  if (index < 0 || index >= static_cast<int>(states_.size())) {
    log::warn("Animator controller: no state number ", index, " to start in; keeping state ", defaultState_);
    return;
  }
  defaultState_ = index;
}

AnimatorTransition& AnimatorController::addTransition(int from, int to) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  transitions_.push_back(t);
  return transitions_.back();
}

AnimatorTransition& AnimatorController::addAnyStateTransition(int to) {
  return addTransition(AnimatorTransition::kAnyState, to);
}

const AnimatorParameter* AnimatorController::parameter(const std::string& name) const {
  for (const AnimatorParameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
