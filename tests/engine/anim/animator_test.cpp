/*
 * Drives engine::Animator through controllers built in code and checks which state is current and
 * what pose it gives. Each test adds parameters, states and conditional transitions to an
 * AnimatorController, attaches it inside a load() callback, then sets parameters and advances
 * frames so that the transitions can act. Poses are read from the transform, and LogLines catches
 * the messages about bad names. No start state is named anywhere: the tests expect the first state
 * added to be current.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/engine_fixture.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::ConditionMode;
using engine::Keyframe;

// Degrees between a rotation and level.
float degreesFromLevel(const glm::quat& q) {
  // A unit quaternion's w is the cosine of half the angle, so w = 0.7071 gives 90 degrees. fabs is
  // needed because q and -q are the same rotation, and min keeps a w rounded to just above 1 from
  // turning acos into NaN.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::normalize(q).w))));
}

// Builds one full turn about z in 1.2 s from five keys, 90 degrees and 0.3 s apart. The last key,
// 360 degrees, is the same attitude as the first, so the loop joins without a jump. A sign of -1
// rolls right, +1 left.
std::shared_ptr<AnimationClip> rollClip(const std::string& name, float sign) {
  auto clip = std::make_shared<AnimationClip>(name, 1.2f, true);
  std::vector<Keyframe> keys;
  for (int i = 0; i <= 4; ++i) keys.push_back({0.3f * i, {0, 0, sign * 90.0f * i}});
  clip->localEuler("", keys);
  return clip;
}

// Collects log lines for as long as it lives. The sink holds this object's address, so an instance
// must not be copied or moved while in use; the destructor removes the sink and puts the old level
// back.
struct LogLines {
  explicit LogLines(engine::log::Level level) : previous(engine::log::level()) {
    engine::log::setLevel(level);
    engine::log::setSink([this](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  }
  ~LogLines() {
    engine::log::setSink({});
    engine::log::setLevel(previous);
  }
  // Counts the lines that contain the text, not its occurrences: a line that has it twice adds 1.
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  engine::log::Level previous;
  std::vector<std::string> lines;
};

class AnimatorTest : public testing_support::EngineFixture {
 protected:
  // A jet whose "Model" child rolls right or left while a bool holds.
  void loadRoller() {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->addBool("Multiroling");
    ctl->addBool("MultirolingN");
    // A state without a clip leaves the object in its rest pose, which is what level means in
    // these tests.
    const int idle = ctl->addState("Idle", nullptr);
    const int right = ctl->addState("RollRight", rollClip("RollRight", -1.0f));
    const int left = ctl->addState("RollLeft", rollClip("RollLeft", 1.0f));
    ctl->addTransition(idle, right).when("Multiroling", ConditionMode::True);
    ctl->addTransition(idle, left).when("MultirolingN", ConditionMode::True);
    // Clearing the bool is not enough to leave: after(1.0f) also holds the exit back until a turn
    // is complete, so the jet does not snap level in mid-roll.
    ctl->addTransition(right, idle).when("Multiroling", ConditionMode::False).after(1.0f).fade(0.2f);
    ctl->addTransition(left, idle).when("MultirolingN", ConditionMode::False).after(1.0f).fade(0.2f);
    load("roll", [this, ctl](engine::Scene& s) {
      auto& jet = s.createObject("Jet");
      model = &s.createObject("Model", &jet);
      animator = &model->addComponent<engine::Animator>();
      animator->setController(ctl);
    });
  }
  float bank() const { return model->transform().localEulerAngles().z; }

  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolRollPlaysLoopsAndReturnsToLevel) {
  loadRoller();
  step(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_LT(degreesFromLevel(model->transform().localRotation()), 0.01f);

  animator->setBool("Multiroling", true);
  run(0.3);
  EXPECT_EQ(animator->currentStateName(), "RollRight");
  // The roll turns 300 degrees a second, so a tolerance of 3 degrees is 0.01 s of play: entering
  // the state must not cost any noticeable time.
  EXPECT_NEAR(bank(), 270.0f, 3.0f);  // a quarter turn to the right (negative z)
  run(2.4);                           // two more full turns: still rolling
  EXPECT_EQ(animator->currentStateName(), "RollRight");

  animator->setBool("Multiroling", false);
  // 2.7 s have been rolled, which is 2.25 turns. The third turn ends at 3.6 s, 0.9 s from here,
  // and that leaves room for the short fade within 1.5 s.
  run(1.5);  // finishes the turn under way, then fades to level
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_LT(degreesFromLevel(model->transform().localRotation()), 0.5f);

  animator->setBool("MultirolingN", true);
  run(0.3);
  EXPECT_EQ(animator->currentStateName(), "RollLeft");
  EXPECT_NEAR(bank(), 90.0f, 3.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesThePose) {
  loadRoller();
  animator->setBool("Multiroling", true);
  run(0.4);
  const glm::quat held = model->transform().localRotation();
  const float progress = animator->normalizedTime();
  eng().setTimeScale(0.0f);
  step(30);
  // Exact equality is meant: a frame scaled to zero must add nothing at all to the time.
  EXPECT_EQ(animator->normalizedTime(), progress);
  // The inverse of the held rotation times the present one is the rotation between them, so its
  // angle from level is how far the pose has drifted.
  EXPECT_LT(degreesFromLevel(glm::inverse(held) * model->transform().localRotation()), 1e-3f);
  eng().setTimeScale(1.0f);
  step(5);
  EXPECT_GT(animator->normalizedTime(), progress);
}

TEST_F(AnimatorTest, IntegerConditionsPickTheState) {
  auto close = std::make_shared<AnimationClip>("Close", 1.0f);
  close->localEuler("", {{0.0f, {0, 0, 0}}, {1.0f, {-60, 0, 0}}});
  auto ctl = std::make_shared<AnimatorController>();
  ctl->addInteger("CockpitDown");
  const int open = ctl->addState("Open", nullptr);
  const int closed = ctl->addState("Closed", close);
  const int wide = ctl->addState("Wide", nullptr);
  ctl->addTransition(open, closed).when("CockpitDown", ConditionMode::Equals, 1);
  ctl->addTransition(open, wide).when("CockpitDown", ConditionMode::Greater, 5);
  // Closed and Wide have no transitions of their own, so this is their one way out. It applies in
  // Open as well, where the name simply stays Open.
  ctl->addAnyStateTransition(open).when("CockpitDown", ConditionMode::Less, 1);
  engine::Animator* canopy = nullptr;
  load("canopy", [&](engine::Scene& s) {
    canopy = &s.createObject("Canopy").addComponent<engine::Animator>();
    canopy->setController(ctl);
  });

  struct Case {
    int value;
    const char* state;
  };
  // The order matters, since each value acts on the state the one before it left. 3 matches
  // neither Equals 1 nor Greater 5 and stays in Open; 1 and 9 can be reached just from Open, so a
  // value below 1 comes before each of them or 3 leaves Open untouched.
  for (const Case c : {Case{0, "Open"}, Case{3, "Open"}, Case{1, "Closed"}, Case{0, "Open"}, Case{9, "Wide"},
                       Case{-2, "Open"}}) {
    canopy->setInteger("CockpitDown", c.value);
    step(2);
    EXPECT_EQ(canopy->currentStateName(), c.state) << "CockpitDown = " << c.value;
    EXPECT_EQ(canopy->getInteger("CockpitDown"), c.value);
  }
  canopy->setInteger("CockpitDown", 1);
  run(1.2);  // the clip ends and holds its last pose
  // The clip's last key is -60 degrees, which reads back as 300.
  EXPECT_NEAR(canopy->gameObject().transform().localEulerAngles().x, 300.0f, 0.01f);
}

TEST_F(AnimatorTest, TriggersAreUsedUpAndUnknownNamesIgnored) {
  auto blip = std::make_shared<AnimationClip>("Blip", 0.1f);
  // Both keys hold y = 1, so the pose is the same wherever in the clip the sample falls.
  blip->localPosition("", {{0.0f, {0, 1, 0}}, {0.1f, {0, 1, 0}}});
  auto ctl = std::make_shared<AnimatorController>();
  ctl->addTrigger("Fire");
  const int idle = ctl->addState("Idle", nullptr);
  const int shot = ctl->addState("Shot", blip);
  ctl->addTransition(idle, shot).when("Fire", ConditionMode::True);
  // With no condition, this transition fires once the clip has played through, 0.1 s after entry.
  ctl->addTransition(shot, idle).after(1.0f);
  engine::Animator* a = nullptr;
  load("trigger", [&](engine::Scene& s) {
    a = &s.createObject("Gun").addComponent<engine::Animator>();
    a->setController(ctl);
  });
  step(2);
  a->setTrigger("Fire");
  step();
  EXPECT_EQ(a->currentStateName(), "Shot");
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().y, 1.0f);
  run(0.2);
  EXPECT_EQ(a->currentStateName(), "Idle");  // back to rest, and the trigger is spent
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().y, 0.0f);
  // A trigger that stayed set would send Idle to Shot again during this time.
  run(0.2);
  EXPECT_EQ(a->currentStateName(), "Idle");

  // The level is lowered to Debug so that messages of low severity reach the sink too.
  LogLines log(engine::log::Level::Debug);
  a->setBool("Nope", true);
  a->setBool("Nope", true);
  a->setInteger("Fire", 3);  // a trigger, not an integer
  EXPECT_FALSE(a->getBool("Nope"));
  step(2);
  EXPECT_EQ(a->currentStateName(), "Idle");
  // Two writes and one read used the unknown name, but it is reported a single time.
  EXPECT_EQ(log.count("'Nope'"), 1);
  EXPECT_EQ(log.count("'Fire'"), 1);
}

TEST_F(AnimatorTest, CrossFadeBlendsBetweenStates) {
  // Makes a clip with a single key, which holds x at one value, so during a fade x shows the blend
  // weight directly: 5 between 0 and 10 is half.
  auto at = [](float x) {
    auto c = std::make_shared<AnimationClip>("at", 1.0f, true);
    c->localPosition("", {{0.0f, {x, 0, 0}}});
    return c;
  };
  auto ctl = std::make_shared<AnimatorController>();
  ctl->addBool("Go");
  const int a = ctl->addState("A", at(0.0f));
  const int b = ctl->addState("B", at(10.0f));
  ctl->addTransition(a, b).when("Go", ConditionMode::True).fade(1.0f);
  engine::Animator* anim = nullptr;
  load("fade", [&](engine::Scene& s) {
    anim = &s.createObject("O").addComponent<engine::Animator>();
    anim->setController(ctl);
  });
  step();
  anim->setBool("Go", true);
  step();  // the fade starts
  run(0.5);
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_NEAR(anim->gameObject().transform().localPosition().x, 5.0f, 0.3f);
  // Together with the 0.5 s before, this passes the end of the one-second fade, after which B's
  // value must stand alone.
  run(0.6);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->currentStateName(), "B");
  EXPECT_FLOAT_EQ(anim->gameObject().transform().localPosition().x, 10.0f);
}

TEST_F(AnimatorTest, TrackOnMissingChildIsSkipped) {
  auto clip = std::make_shared<AnimationClip>("Flap", 1.0f, true);
  // Track paths start at the object that carries the Animator: from Root, this one leads through
  // Wing to its child Flap.
  clip->localPosition("Wing/Flap", {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
  clip->localPosition("Gone/Away", {{0.0f, {0, 0, 0}}, {1.0f, {5, 5, 5}}});
  auto ctl = std::make_shared<AnimatorController>();
  ctl->addState("Flap", clip);
  engine::GameObject* flap = nullptr;
  engine::Animator* anim = nullptr;
  // Installed before the scene loads, so that a warning given while the tracks are being bound is
  // caught as well.
  LogLines log(engine::log::Level::Warn);
  load("missing", [&](engine::Scene& s) {
    auto& root = s.createObject("Root");
    flap = &s.createObject("Flap", &s.createObject("Wing", &root));
    anim = &root.addComponent<engine::Animator>();
    anim->setController(ctl);
  });
  run(0.5);
  EXPECT_NEAR(flap->transform().localPosition().y, 1.0f, 0.05f);
  // The missing child is reported once, not on each of the frames run above, and the other track
  // still moves.
  EXPECT_EQ(log.count("'Gone/Away'"), 1);
}

}  // namespace
