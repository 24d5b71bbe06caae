// The state machine an Animator runs: parameters, states with clips, and
// transitions on parameter conditions. One controller may serve many animators
// (each keeps its own parameter values and current state).
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class ParameterType { Bool, Int, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1; ints: a whole number
};

enum class ConditionMode {
  True,       // bool true, or trigger set (the trigger is used up when the transition runs)
  False,      // bool false
  Equals,     // int == threshold
  NotEquals,
  Greater,    // int > threshold
  Less,       // int < threshold
};

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::True;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;  // may be null: the state holds the rest pose
  float speed = 1.0f;
  bool loop = false;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> conditions;  // all must hold
  // Normalised time of the source state from which the transition may run
  // (looping states: each time the cycle passes it). None: at any time.
  std::optional<float> exitTime;
  float duration = 0.0f;  // cross-fade in seconds; 0 switches at once
  bool canTransitionToSelf = false;  // any-state transitions only

  // Builders for chaining.
  AnimatorTransition& when(const std::string& parameter, ConditionMode mode, float threshold = 0.0f) {
    conditions.push_back({parameter, mode, threshold});
    return *this;
  }
  AnimatorTransition& after(float normalizedExitTime) {
    exitTime = normalizedExitTime;
    return *this;
  }
  AnimatorTransition& fade(float seconds) {
    duration = seconds;
    return *this;
  }
};

class AnimatorController {
 public:
  void addBool(const std::string& name, bool value = false);
  void addInteger(const std::string& name, int value = 0);
  void addTrigger(const std::string& name);

  // The first state added is the default unless setDefaultState says otherwise.
  // loop: the clip's own setting when not given. Returns the state's index.
  int addState(const std::string& name, AnimationClipPtr clip, float speed = 1.0f,
               std::optional<bool> loop = std::nullopt);
  void setDefaultState(int index);
  AnimatorTransition& addTransition(int from, int to);
  AnimatorTransition& addAnyStateTransition(int to);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  const AnimatorParameter* parameter(const std::string& name) const;

 private:
  void addParameter(const std::string& name, ParameterType type, float value);
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::deque<AnimatorTransition> transitions_;  // stable references for the builders
  int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace engine
