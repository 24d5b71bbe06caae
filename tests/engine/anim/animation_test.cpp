/*
 * Plays clips through engine::Animation on a small scene and checks pose, play state and events as
 * frames pass. A load() callback builds the object and leaves a raw pointer to its component; the
 * test then sets speed or time on a named state, calls play() and advances the engine with step()
 * or run() before it reads the transform. The expected angles rest on frames of 0.02 s.
 */
#include "engine/anim/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::AnimationClip;

class AnimationTest : public testing_support::EngineFixture {
 protected:
  // A wheel that swings up 90 degrees over 1 s when its clip plays forward.
  void loadWheel() {
    auto clip = std::make_shared<AnimationClip>("FrontWheel", 1.0f);
    clip->localEuler("", {{0.0f, {0, 0, 0}}, {1.0f, {-90, 0, 0}}});
    clip->event(1.0f, "up", [this](engine::GameObject&) { ++upEvents; });
    load("wheel", [this, clip](engine::Scene& s) {
      wheel = &s.createObject("FrontWheel");
      anim = &wheel->addComponent<engine::Animation>();
      anim->playAutomatically = false;
      anim->addClip(clip);
    });
  }
  // Maps angles read back as 0 to 360 onto -180 to 180: a wheel swung to -45 may read as 315, and
  // 315 - 360 gives -45 again.
  float pitch() const {
    const float x = wheel->transform().localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }

  engine::GameObject* wheel = nullptr;
  engine::Animation* anim = nullptr;
  int upEvents = 0;
};

TEST_F(AnimationTest, ForwardRetractsAndStopsOnTheLastPose) {
  loadWheel();
  step(3);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(pitch(), 0.0f);  // not played automatically

  anim->state("FrontWheel").speed = 1.0f;
  ASSERT_TRUE(anim->play("FrontWheel"));
  run(0.5);
  EXPECT_TRUE(anim->isPlaying("FrontWheel"));
  EXPECT_NEAR(pitch(), -45.0f, 2.0f);
  run(1.0);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->state("FrontWheel").normalizedTime, 1.0f);
  EXPECT_NEAR(pitch(), -90.0f, 0.01f);
  // The event sits exactly on the clip's end and the run goes half a second past it, yet it has to
  // fire once, neither skipped nor repeated.
  EXPECT_EQ(upEvents, 1);
  step(10);
  EXPECT_NEAR(pitch(), -90.0f, 0.01f);
}

TEST_F(AnimationTest, SpeedMinusOneFromTheEndPlaysBackToTheStart) {
  loadWheel();
  anim->play("FrontWheel");
  run(0.3);  // interrupted part-way up
  // The reference has to stay valid across play() and the frames below, because the time is read
  // back through it.
  auto& s = anim->state("FrontWheel");
  s.normalizedTime = 1.0f;
  s.speed = -1.0f;
  anim->play("FrontWheel");
  step();
  // At 0.98 s a swing of 90 degrees a second stands at -88.2; half a second further back, at 0.48
  // s, it stands at -43.2.
  EXPECT_NEAR(pitch(), -88.2f, 0.1f);  // jumped to the end, one frame back
  run(0.5);
  EXPECT_NEAR(pitch(), -43.2f, 2.0f);
  run(0.6);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(s.normalizedTime, 0.0f);
  EXPECT_NEAR(pitch(), 0.0f, 0.01f);

  // Played forward again after extending, it retracts from the start.
  s.speed = 1.0f;
  anim->play("FrontWheel");
  run(1.1);
  EXPECT_NEAR(pitch(), -90.0f, 0.01f);
  // And a finished clip played again in the same direction starts over.
  anim->play("FrontWheel");
  step();
  EXPECT_NEAR(pitch(), -1.8f, 0.1f);
}

TEST_F(AnimationTest, DefaultClipLoopsAndUnknownNamesAreRefused) {
  auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
  spin->localPosition("", {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}});
  auto other = std::make_shared<AnimationClip>("Other", 1.0f);
  other->localPosition("", {{0.0f, {0, 5, 0}}});
  engine::Animation* a = nullptr;
  load("loop", [&](engine::Scene& s) {
    a = &s.createObject("Spinner").addComponent<engine::Animation>();
    // Spin goes in first, which makes it the clip that starts by itself.
    a->addClip(spin);
    a->addClip(other);
  });
  run(2.5);  // played automatically, wrapped twice
  EXPECT_TRUE(a->isPlaying("Spin"));
  EXPECT_NEAR(a->state("Spin").normalizedTime, 0.5f, 0.03f);
  EXPECT_NEAR(a->gameObject().transform().localPosition().x, 5.0f, 0.3f);

  EXPECT_FALSE(a->play("Nope"));
  EXPECT_TRUE(a->isPlaying("Spin"));
  a->state("Nope").speed = 3.0f;  // a scratch state: harmless
  EXPECT_TRUE(a->play("Other"));
  EXPECT_FALSE(a->isPlaying("Spin"));
  step();
  EXPECT_FLOAT_EQ(a->gameObject().transform().localPosition().y, 5.0f);
}

}  // namespace
