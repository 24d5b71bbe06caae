/*
 * Runs a controller's state machine on one object. Each update advances the current state, and the
 * next one during a fade, running the events passed; with no fade under way it looks for a
 * transition, and then it writes one pose. A binding stands for one animated property shared by
 * all states, and stateTracks_ maps each state's tracks to bindings. Parameter values are floats
 * in the order of the controller's parameters. Since an event may swap the controller, update
 * checks the current state again after each advance.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

const char* typeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "integer";
    case ParameterType::Trigger: return "trigger";
  }
  return "";
}

bool exitReached(const AnimatorTransition& t, double previous, double now, bool looping) {
  if (!t.exitTime) return true;
  const double e = *t.exitTime;
  if (now < e) return false;
  if (!looping) return true;
  // A looping state passes the exit point once per cycle.
  return std::floor(now - e) > std::floor(previous - e);
}

}  // namespace

void Animator::setController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  current_ = Playing{};
  next_ = Playing{};
  bound_ = false;
  // Makes the new controller pose the object at its first update even while time is paused.
  evaluated_ = false;
  // Emptied so that bind() reads rest values from the object again instead of carrying over those
  // of the old controller.
  bindings_.clear();
  resetParameters();
}

// Puts every value back to its default. update() also calls this when the number of parameters
// changes, so values set before that are lost.
void Animator::resetParameters() {
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
}

int Animator::parameterIndex(const std::string& name, ParameterType type) const {
  if (controller_) {
    const auto& params = controller_->parameters();
    // Both name and type must match. The second bound covers parameters added to the controller
    // since values_ was last filled.
    for (std::size_t i = 0; i < params.size() && i < values_.size(); ++i)
      if (params[i].name == name && params[i].type == type) return static_cast<int>(i);
  }
  if (firstReport(name))
    log::debug("Animator on '", gameObject().name(), "' has no ", typeName(type), " parameter '", name, "'; ignored");
  return -1;
}

// Setters, getters and transition conditions share this list, so a name is logged once per
// animator, not every frame.
bool Animator::firstReport(const std::string& name) const {
  if (std::find(reportedNames_.begin(), reportedNames_.end(), name) != reportedNames_.end()) return false;
  reportedNames_.push_back(name);
  return true;
}

void Animator::setBool(const std::string& name, bool value) {
  if (const int i = parameterIndex(name, ParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(const std::string& name) const {
  const int i = parameterIndex(name, ParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}
void Animator::setInteger(const std::string& name, int value) {
  // A float holds integers exactly up to 16,777,216 in size; larger ones may be rounded.
  if (const int i = parameterIndex(name, ParameterType::Int); i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(const std::string& name) const {
  const int i = parameterIndex(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
// The trigger stays up until a transition that tests it is taken or the parameters are reset.
void Animator::setTrigger(const std::string& name) {
  if (const int i = parameterIndex(name, ParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)] = 1.0f;
}
bool Animator::hasParameter(const std::string& name) const {
  return controller_ && controller_->parameter(name) != nullptr;
}

// During a fade this is still the state being left. The static empty string gives the reference
// something to point to when there is no state.
const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (!controller_ || current_.index < 0) return none;
  return controller_->states()[static_cast<std::size_t>(current_.index)].name;
}

// Compares the counts of states and tracks, so adding either one leads to a rebind at the next
// update.
bool Animator::bindingStale() const {
  const auto& states = controller_->states();
  if (stateTracks_.size() != states.size()) return true;
  for (std::size_t s = 0; s < states.size(); ++s)
    if (stateTracks_[s].size() != (states[s].clip ? states[s].clip->tracks().size() : 0)) return true;
  return false;
}

void Animator::bind() {
  // Rest values survive a rebind, so a mid-animation rebind does not take the
  // animated pose for the rest pose.
  std::vector<Binding> previous = std::move(bindings_);
  bindings_.clear();
  stateTracks_.clear();
  for (const AnimatorState& state : controller_->states()) {
    // States without a clip get an empty row too, so rows can be indexed by state number.
    std::vector<int>& map = stateTracks_.emplace_back();
    if (!state.clip) continue;
    for (const AnimationTrack& track : state.clip->tracks()) {
      // Tracks with the same path, property and float name share a binding, which lets two states
      // blend the same value. The setter comes from the first such track.
      int found = -1;
      for (std::size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].path == track.path && bindings_[b].property == track.property &&
            bindings_[b].floatName == track.floatName) {
          found = static_cast<int>(b);
          break;
        }
      if (found < 0) {
        Binding b;
        b.path = track.path;
        b.property = track.property;
        b.floatName = track.floatName;
        b.setter = track.setter;
        GameObject* target = resolveTrackTarget(gameObject(), track, state.clip->name);
        b.target = target;
        bool restKnown = false;
        for (const Binding& old : previous)
          if (old.path == track.path && old.property == track.property && old.floatName == track.floatName) {
            b.rest = old.rest;
            restKnown = true;
          }
        // A property not bound before takes its rest value from the object as it is now, ahead of
        // this bind's first pose.
        if (!restKnown && target) {
          const Transform& t = target->transform();
          switch (track.property) {
            case TrackProperty::LocalPosition: b.rest = t.localPosition(); break;
            case TrackProperty::LocalEuler: b.rest = t.localEulerAngles(); break;
            case TrackProperty::LocalScale: b.rest = t.localScale(); break;
            case TrackProperty::Float:
              // Without a getter the first key stands in for the rest value.
              b.rest = glm::vec3(track.getter ? track.getter(*target) : track.keys.front().value.x);
              break;
          }
        }
        bindings_.push_back(std::move(b));
        found = static_cast<int>(bindings_.size()) - 1;
      }
      // A missing target still adds an entry, -1, so the map stays in step with the clip's tracks.
      map.push_back(bindings_[static_cast<std::size_t>(found)].target ? found : -1);
    }
  }
  const int stateCount = static_cast<int>(controller_->states().size());
  // This only reports. tryTransitions skips a bad target itself, and a bad source never equals the
  // current state.
  for (const AnimatorTransition& t : controller_->transitions())
    if (t.to < 0 || t.to >= stateCount || t.from >= stateCount || t.from < AnimatorTransition::kAnyState)
      log::warn("Animator on '", gameObject().name(), "': a transition from ", t.from, " to ", t.to,
                " names a state the controller lacks; it never runs");
  poseA_.assign(bindings_.size(), glm::vec3(0.0f));
  poseB_.assign(bindings_.size(), glm::vec3(0.0f));
  bound_ = true;
}

float Animator::clipLength(int state) const {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
  return s.clip ? s.clip->length : 1.0f;  // a state without a clip counts cycles of one second
}

// Progress starts from 0 and counts cycles, so 2.25 is a quarter of the way through the third
// pass.
void Animator::enter(Playing& p, int state) {
  p.index = state;
  p.progress = 0.0;
  p.fresh = true;
}

void Animator::advance(Playing& p, float dt) {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(p.index)];
  const float len = clipLength(p.index);
  const float rate = s.speed * speed;
  const bool forward = rate >= 0.0f;
  // Progress grows even when playing backwards; only the playback time is mirrored. On a 2 s clip
  // played backwards, progress 0.25 is 1.5 s and 1.25 is -0.5 s, which a loop wraps to 1.5 s.
  auto playback = [&](double progress) { return (forward ? progress : 1.0 - progress) * len; };
  double from = playback(p.progress);
  p.progress += std::fabs(dt * rate) / len;
  double to = playback(p.progress);
  // Progress has already moved on, so exit times work for a state without a clip.
  if (!s.clip) return;
  // Once past the end both times clamp to the same value, and fireEvents does nothing.
  if (!s.loop) {
    from = std::clamp(from, 0.0, static_cast<double>(len));
    to = std::clamp(to, 0.0, static_cast<double>(len));
  }
  // Must follow the clamp, which would cancel the nudge.
  if (p.fresh) from += forward ? -1e-6 : 1e-6;  // events at the very start run too
  // Cleared before the events, as a callback may reset p through setController.
  p.fresh = false;
  const AnimationClipPtr clip = s.clip;  // an event may replace the controller and its clips
  clip->fireEvents(from, to, s.loop, gameObject());
}

// All conditions must hold; an empty list always does, leaving the exit time alone to decide.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    const AnimatorParameter* param = controller_->parameter(c.parameter);
    if (!param) {
      if (firstReport(c.parameter))
        log::debug("Animator on '", gameObject().name(), "': a transition tests parameter '", c.parameter,
                   "', which the controller lacks; it never runs");
      return false;
    }
    // The pointer lies in the controller's parameter array, so its offset is also the index into
    // values_.
    const auto index = static_cast<std::size_t>(param - controller_->parameters().data());
    if (index >= values_.size()) return false;
    const float v = values_[index];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::True: ok = v != 0.0f; break;
      case ConditionMode::False: ok = v == 0.0f; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEquals: ok = v != c.threshold; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const TransitionCondition& c : t.conditions)
    if (const AnimatorParameter* p = controller_->parameter(c.parameter); p && p->type == ParameterType::Trigger)
      values_[static_cast<std::size_t>(p - controller_->parameters().data())] = 0.0f;
}

// Takes at most one transition per call, the first that qualifies.
bool Animator::tryTransitions(double previousProgress) {
  const int stateCount = static_cast<int>(controller_->states().size());
  const bool looping = controller_->states()[static_cast<std::size_t>(current_.index)].loop;
  // Any-state transitions first, then the current state's, each in the order added.
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      if (anyState ? t.from != AnimatorTransition::kAnyState : t.from != current_.index) continue;
      if (t.to < 0 || t.to >= stateCount) continue;
      if (anyState && t.to == current_.index && !t.canTransitionToSelf) continue;
      if (!exitReached(t, previousProgress, current_.progress, looping) || !conditionsHold(t)) continue;
      // Only a transition that passed every test uses up its triggers; a refused one leaves them
      // set.
      consumeTriggers(t);
      // With a duration, the current state keeps playing while next_ fades in; without one it is
      // replaced at once. This test also keeps fadeDuration_ above zero for the division in
      // applyPose.
      if (t.duration > 0.0f) {
        enter(next_, t.to);
        fadeElapsed_ = 0.0f;
        fadeDuration_ = t.duration;
      } else {
        enter(current_, t.to);
      }
      return true;
    }
  }
  return false;
}

void Animator::buildPose(const Playing& p, std::vector<glm::vec3>& pose) const {
  // Starting from the rest values returns whatever this state does not animate to rest.
  for (std::size_t b = 0; b < bindings_.size(); ++b) pose[b] = bindings_[b].rest;
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(p.index)];
  if (!s.clip) return;
  // The same direction rule as in advance, so the pose and the events agree on the time.
  const bool forward = s.speed * speed >= 0.0f;
  const float t = s.clip->clipTime((forward ? p.progress : 1.0 - p.progress) * s.clip->length, s.loop);
  const auto& tracks = s.clip->tracks();
  const auto& map = stateTracks_[static_cast<std::size_t>(p.index)];
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (map[i] >= 0) pose[static_cast<std::size_t>(map[i])] = tracks[i].sample(t);
}

void Animator::applyPose() {
  buildPose(current_, poseA_);
  const bool blending = next_.index >= 0;
  float w = 0.0f;
  if (blending) {
    buildPose(next_, poseB_);
    w = clamp01(fadeElapsed_ / fadeDuration_);
  }
  // Every binding with a live target is written, even one the current state does not animate, so
  // changes made to it elsewhere last only until the next pose.
  for (std::size_t b = 0; b < bindings_.size(); ++b) {
    GameObject* target = bindings_[b].target.get();
    if (!target) continue;
    const Binding& binding = bindings_[b];
    if (!blending) {
      applyTrackValue(*target, binding.property, binding.setter, poseA_[b]);
    } else if (binding.property == TrackProperty::LocalEuler) {
      // Rotations blend along the shorter arc.
      target->transform().setLocalRotation(glm::slerp(quatFromEuler(poseA_[b]), quatFromEuler(poseB_[b]), w));
    } else {
      applyTrackValue(*target, binding.property, binding.setter, poseA_[b] + (poseB_[b] - poseA_[b]) * w);
    }
  }
}

void Animator::update() {
  if (!controller_ || controller_->states().empty()) return;
  if (values_.size() != controller_->parameters().size()) resetParameters();
  if (!bound_ || bindingStale()) bind();
  if (current_.index < 0) enter(current_, controller_->defaultState());

  const float dt = time().deltaTime;
  if (evaluated_ && dt == 0.0f) return;  // paused: hold the pose
  evaluated_ = true;

  // Read before the advance, since exitReached needs the progress on both sides of this step.
  const double previous = current_.progress;
  advance(current_, dt);
  if (current_.index < 0) return;  // an event swapped the controller
  if (next_.index >= 0) {
    advance(next_, dt);
    if (current_.index < 0) return;
    // The fade runs on time scaled by the animator's speed, so at speed 0 it stands still.
    fadeElapsed_ += std::fabs(dt * speed);
    if (fadeElapsed_ >= fadeDuration_) {
      // The new state keeps the progress it made during the fade. Its own transitions are first
      // considered in the next update.
      current_ = next_;
      next_ = Playing{};
    }
  } else {
    tryTransitions(previous);
  }
  applyPose();
}

}  // namespace engine
