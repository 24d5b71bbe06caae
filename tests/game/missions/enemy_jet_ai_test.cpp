// Enemy jets weave inside their carrier's box and roll when they reverse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "game/missions/enemy_jet_ai.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::EnemyJetAI;

// Flies an enemy jet under a carrier that is moved and turned 40 degrees, so a limit applied in
// world space instead of local space would show. build makes a new scene with the box and the
// decision timing. Tests of the movement then call holdDecisions and set a flag themselves, while
// tests of the timing let the scheduled decisions run. manoeuvre turns the flags back into one
// index for the checks.
class EnemyJetAITest : public testing_support::EngineFixture {
 protected:
  // A carrier turned away from the world axes, and a jet inside a box of
  // x -30..30, y -10..10 of its local space.
  void build(float fixedTime = 100.0f, float randomTime = 0.0f) {
    load("s" + std::to_string(++scenes_), [&](engine::Scene& s) {
      GameObject& carrier = s.createObject("carrier");
      carrier.transform().setPosition({100, 500, 200});
      carrier.transform().setEulerAngles({0, 40, 0});
      jetObject = &s.createObject("jet", &carrier);
      auto ctl = std::make_shared<engine::AnimatorController>();
      ctl->addBool("Multiroling");
      ctl->addBool("MultirolingN");
      ctl->addState("Idle", nullptr);
      animator = &jetObject->addComponent<engine::Animator>();
      animator->setController(ctl);
      ai = &jetObject->addComponent<EnemyJetAI>();
      ai->LowerX = -30;
      ai->UpperX = 30;
      ai->LowerY = -10;
      ai->UpperY = 10;
      ai->FixedTime = fixedTime;
      ai->RandomTime = randomTime;
      ai->jet = *animator;
    });
  }
  // The AI started, and no decision of its own pending: the test sets the manoeuvre.
  void holdDecisions() {
    // The step comes first so that the AI has started and its scheduled calls are there to cancel.
    step();
    ai->cancelScheduled("delay");
    ai->cancelScheduled("Decision");
  }
  glm::vec3 local() const { return jetObject->transform().localPosition(); }
  int manoeuvre() const {
    // The position in this array is the returned index, which tests compare with kR, kLD and the
    // rest, so the order must match those constants. The pointer table in the box test repeats it.
    const bool flags[] = {ai->LD, ai->R, ai->L, ai->U, ai->D, ai->RU, ai->RD, ai->LU};
    // No flag gives -1 and several give -2, so a check for at least 0 rejects both.
    int found = -1;
    for (int i = 0; i < EnemyJetAI::kManoeuvreCount; ++i)
      if (flags[i]) {
        if (found >= 0) return -2;  // more than one
        found = i;
      }
    return found;
  }

  GameObject* jetObject = nullptr;
  engine::Animator* animator = nullptr;
  EnemyJetAI* ai = nullptr;
  int scenes_ = 0;
};

// Straight up and down belong to neither side, so left, then up, then right is no reversal and
// must not roll.
bool rightward(int m) { return m == EnemyJetAI::kR || m == EnemyJetAI::kRU || m == EnemyJetAI::kRD; }
bool leftward(int m) { return m == EnemyJetAI::kLD || m == EnemyJetAI::kL || m == EnemyJetAI::kLU; }

TEST_F(EnemyJetAITest, EachDecisionSetsOneManoeuvreAndRollsOnlyOnAReversal) {
  build();
  holdDecisions();
  int rolls = 0;
  int seen[EnemyJetAI::kManoeuvreCount] = {};
  for (int i = 0; i < 200; ++i) {
    // p has to be read before the call, which overwrites it. From L to RU expects Multiroling;
    // from U to RU expects neither roll.
    const int previous = ai->p;
    ai->Decision();
    const int now = manoeuvre();
    ASSERT_GE(now, 0) << "exactly one manoeuvre";
    ++seen[now];
    EXPECT_EQ(ai->p, now);
    EXPECT_EQ(animator->getBool("Multiroling"), rightward(now) && leftward(previous)) << previous << " -> " << now;
    EXPECT_EQ(animator->getBool("MultirolingN"), leftward(now) && rightward(previous)) << previous << " -> " << now;
    rolls += animator->getBool("Multiroling") || animator->getBool("MultirolingN");
    ai->reset();
  }
  // Keeps the loop from passing without testing much: each manoeuvre must have been drawn, and at
  // least one roll seen.
  for (int count : seen) EXPECT_GT(count, 0);
  EXPECT_GT(rolls, 0);
}

TEST_F(EnemyJetAITest, TheFirstDecisionFollowsAnImplicitLeftDownSoARightwardChoiceRolls) {
  // The choice is random, so builds repeat until a first decision goes right. If all eight were
  // equally likely, thirty misses would have a chance of (5/8)^30, below one in a million.
  for (int attempt = 0; attempt < 30; ++attempt) {
    build(100.0f, 0.0f);  // the first decision comes at once
    step(2);
    ASSERT_GE(manoeuvre(), 0);
    if (!rightward(manoeuvre())) continue;
    EXPECT_TRUE(animator->getBool("Multiroling"));
    // The two waits straddle the end of the roll at 0.78 s: still on near 0.7 s, off near 0.9 s.
    run(0.7);
    EXPECT_TRUE(animator->getBool("Multiroling"));
    run(0.2);
    EXPECT_FALSE(animator->getBool("Multiroling")) << "the roll ends after 0.78 s";
    return;
  }
  FAIL() << "no first decision went right";
}

TEST_F(EnemyJetAITest, NoManoeuvreUntilTheFirstDecisionAndThenOneEveryPeriod) {
  build(2.0f, 0.5f);
  step();
  EXPECT_EQ(manoeuvre(), -1);
  run(0.6);
  EXPECT_GE(manoeuvre(), 0);
  // Count the decisions by watching the flags being rewritten: from 0.62 s to
  // 9.62 s come those of the periods at 2, 4, 6 and 8 s (each up to 0.5 s late).
  int decisions = 0;
  for (int frame = 0; frame < 450; ++frame) {
    // With the flags cleared before each frame, a flag found afterwards was set in that frame, so
    // the same manoeuvre chosen twice still counts twice. The 450 frames of 0.02 s make 9 s.
    ai->R = ai->L = ai->U = ai->D = ai->RD = ai->RU = ai->LD = ai->LU = false;
    step();
    if (manoeuvre() >= 0) ++decisions;
  }
  EXPECT_EQ(decisions, 4);
}

TEST_F(EnemyJetAITest, TheBoxHoldsTheJetAndItNeverMovesAlongThePath) {
  struct Case {
    const char* what;
    int manoeuvre;
    glm::vec3 start;
    glm::vec3 expected;  // after one frame
  };
  // One frame moves the jet 50 * 0.02 = 1 sideways and 25 * 0.02 = 0.5 in height. Right from 29.5
  // would reach 30.5 and is cut to 30; up from 9.9 would reach 10.4 and is cut to 9.9. The side
  // limit is the edge itself, the height limit lies 0.1 inside it.
  const Case cases[] = {
      {"pushed over the top", EnemyJetAI::kU, {0, 9.9f, 0}, {0, 9.9f, 0}},
      {"pushed under the bottom", EnemyJetAI::kD, {0, -9.9f, 0}, {0, -9.9f, 0}},
      {"right beyond the side", EnemyJetAI::kR, {29.5f, 0, 0}, {30, 0, 0}},
      {"left beyond the side", EnemyJetAI::kLU, {-29.5f, 0, 0}, {-30, 0.5f, 0}},
      {"no manoeuvre, outside the box", -1, {50, 20, 7}, {30, 9.9f, 0}},
      {"no manoeuvre, under the box", -1, {-60, -15, -3}, {-30, -9.9f, 0}},
  };
  for (const Case& c : cases) {
    build();
    holdDecisions();
    jetObject->transform().setLocalPosition(c.start);
    bool* flags[] = {&ai->LD, &ai->R, &ai->L, &ai->U, &ai->D, &ai->RU, &ai->RD, &ai->LU};
    if (c.manoeuvre >= 0) *flags[c.manoeuvre] = true;
    step();
    EXPECT_NEAR(local().x, c.expected.x, 0.02f) << c.what;
    EXPECT_NEAR(local().y, c.expected.y, 0.02f) << c.what;
    EXPECT_EQ(local().z, 0.0f) << c.what;
    // The flag stays set for twenty more frames, so the limit must hold under a steady push and
    // not just on the first frame.
    step(20);
    EXPECT_GE(local().x, -30.0f) << c.what;
    EXPECT_LE(local().x, 30.0f) << c.what;
    EXPECT_GT(local().y, -10.0f) << c.what;
    EXPECT_LT(local().y, 10.0f) << c.what;
    EXPECT_EQ(local().z, 0.0f) << c.what;
  }
}

TEST_F(EnemyJetAITest, AManoeuvreMovesAndBanksTheJetIntoIt) {
  build();
  holdDecisions();
  ai->RU = true;
  run(1.0);
  EXPECT_GT(local().x, 30.0f - 0.01f);  // 50 a second: at the side within the second
  EXPECT_GT(local().y, 9.0f);           // 25 a second, up to the top
  const glm::vec3 e = jetObject->transform().localEulerAngles();
  // deltaAngle gives the signed shortest turn, so an angle read back as 340 counts as -20 and can
  // be compared by sign.
  EXPECT_GT(engine::deltaAngle(0.0f, e.y), 5.0f) << "yawed right";
  EXPECT_LT(engine::deltaAngle(0.0f, e.z), -15.0f) << "banked right";
  EXPECT_LT(engine::deltaAngle(0.0f, e.x), -5.0f) << "nose up";
}

}  // namespace
