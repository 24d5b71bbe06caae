/*
 * Builds the keyframe clips and state machines that roll an aircraft, swing its wheels and move
 * its canopy. The roll controller is made once and shared, while wheel clips and canopy
 * controllers are new on each call because they depend on their arguments. States without a clip
 * stand for the rest pose.
 */
#include "content/aircraft/aircraft_animation.h"

#include <memory>
#include <vector>

namespace content {

using engine::AnimationClip;
using engine::ConditionMode;
using engine::Interpolation;
using engine::Keyframe;

namespace {

engine::AnimationClipPtr rollClip(const std::string& name, float direction) {
  // Quarter-turn keys: each step stays on the shorter arc, so the turn is whole.
  auto clip = std::make_shared<AnimationClip>(name, kRollSeconds, true);
  std::vector<Keyframe> keys;
  // With direction -1 the keys are 0 s at 0, 0.3 s at -90, 0.6 s at -180, 0.9 s at -270 and 1.2 s
  // at -360 degrees, so the loop ends in the pose it began with.
  for (int i = 0; i <= 4; ++i) keys.push_back({kRollSeconds * 0.25f * static_cast<float>(i), {0, 0, direction * 90.0f * static_cast<float>(i)}});
  clip->localEuler("", std::move(keys));
  return clip;
}

}  // namespace

engine::AnimatorControllerPtr rollController() {
  static const engine::AnimatorControllerPtr shared = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->addBool("Multiroling");
    ctl->addBool("MultirolingN");
    const int level = ctl->addState("Level", nullptr);
    // Negative z banks right in the engine's frame.
    const int right = ctl->addState("RollRight", rollClip("RollRight", -1.0f));
    const int left = ctl->addState("RollLeft", rollClip("RollLeft", 1.0f));
    ctl->addTransition(level, right).when("Multiroling", ConditionMode::True);
    ctl->addTransition(level, left).when("MultirolingN", ConditionMode::True);
    ctl->addTransition(right, level).when("Multiroling", ConditionMode::False).after(1.0f).fade(0.15f);
    ctl->addTransition(left, level).when("MultirolingN", ConditionMode::False).after(1.0f).fade(0.15f);
    return ctl;
  }();
  return shared;
}

engine::AnimationClipPtr wheelClip(const std::string& name, const glm::vec3& retracted) {
  auto clip = std::make_shared<AnimationClip>(name, kWheelSeconds);
  clip->localEuler("", {{0.0f, glm::vec3(0.0f), Interpolation::Ease}, {kWheelSeconds, retracted, Interpolation::Ease}});
  return clip;
}

engine::AnimatorControllerPtr canopyController(float openDegrees, bool startOpen) {
  const glm::vec3 open{-openDegrees, 0, 0};  // negative x lifts the front
  auto held = std::make_shared<AnimationClip>("CanopyOpen", 1.0f, true);
  held->localEuler("", {{0.0f, open}});
  auto closing = std::make_shared<AnimationClip>("CanopyClose", kCanopySeconds);
  closing->localEuler("", {{0.0f, open, Interpolation::Ease}, {kCanopySeconds, glm::vec3(0.0f), Interpolation::Ease}});

  auto ctl = std::make_shared<engine::AnimatorController>();
  ctl->addInteger("CockpitDown", startOpen ? 0 : 1);
  const int closed = ctl->addState("Closed", nullptr);
  const int isOpen = ctl->addState("Open", held);
  const int shutting = ctl->addState("Closing", closing);
  // The start state must agree with the initial CockpitDown, 0 with Open and 1 with Closed, or a
  // transition would be due at once.
  ctl->setDefaultState(startOpen ? isOpen : closed);
  ctl->addTransition(isOpen, shutting).when("CockpitDown", ConditionMode::Equals, 1);
  // No parameter is tested here: a closing canopy runs to its end, and a 0 set meanwhile takes
  // effect from Closed.
  ctl->addTransition(shutting, closed).after(1.0f);
  // Opening has no moving clip; the 1.5 s fade into the held pose is the movement.
  ctl->addTransition(closed, isOpen).when("CockpitDown", ConditionMode::Equals, 0).fade(kCanopySeconds);
  return ctl;
}

}  // namespace content
