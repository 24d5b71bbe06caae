#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

using engine::AnimationClip;
using engine::Interpolation;
using engine::Keyframe;

struct SampleCase {
  Interpolation interpolation;
  float time;
  float expected;
};

TEST(AnimationClip, SamplesEachInterpolation) {
  // One segment 0 -> 10 over 1 s (plus a third key so Smooth has a neighbour).
  const SampleCase cases[] = {
      {Interpolation::Linear, 0.25f, 2.5f},  {Interpolation::Linear, -1.0f, 0.0f},
      {Interpolation::Linear, 9.0f, 20.0f},  {Interpolation::Step, 0.99f, 0.0f},
      {Interpolation::Ease, 0.5f, 5.0f},     {Interpolation::Ease, 0.1f, 0.28f},
      {Interpolation::Smooth, 0.0f, 0.0f},   {Interpolation::Smooth, 1.0f, 10.0f},
  };
  for (const SampleCase& c : cases) {
    AnimationClip clip("c", 2.0f);
    clip.localPosition("", {{0.0f, {0, 0, 0}, c.interpolation}, {1.0f, {10, 0, 0}, c.interpolation},
                            {2.0f, {20, 0, 0}, c.interpolation}});
    EXPECT_NEAR(clip.tracks()[0].sample(c.time).x, c.expected, 1e-4f)
        << "interpolation " << static_cast<int>(c.interpolation) << " at " << c.time;
  }
}

TEST(AnimationClip, SmoothKeepsMotionThroughInnerKeys) {
  AnimationClip clip("c", 2.0f);
  clip.localPosition("", {{0.0f, {0, 0, 0}, Interpolation::Smooth},
                          {1.0f, {10, 0, 0}, Interpolation::Smooth},
                          {2.0f, {20, 0, 0}, Interpolation::Smooth}});
  const auto& track = clip.tracks()[0];
  // Flat at the ends (eases in), full speed through the middle key.
  const float slopeAtMiddle = (track.sample(1.01f).x - track.sample(0.99f).x) / 0.02f;
  EXPECT_NEAR(slopeAtMiddle, 10.0f, 0.1f);
  EXPECT_LT(track.sample(0.05f).x, 0.5f);
}

TEST(AnimationClip, EulerKeysTurnAlongTheShorterArc) {
  AnimationClip clip("c", 1.0f);
  // Authored as 350 -> 10: twenty degrees through 0, not 340 the long way.
  clip.localEuler("", {{0.0f, {0, 0, 350}}, {1.0f, {0, 0, 10}}});
  EXPECT_NEAR(clip.tracks()[0].sample(0.5f).z, 360.0f, 1e-3f);
  // A full turn in quarter steps keeps going the same way.
  AnimationClip roll("roll", 1.0f);
  roll.localEuler("", {{0.0f, {0, 0, 0}}, {0.25f, {0, 0, -90}}, {0.5f, {0, 0, 180}},
                       {0.75f, {0, 0, 90}}, {1.0f, {0, 0, 0}}});
  EXPECT_NEAR(roll.tracks()[0].sample(1.0f).z, -360.0f, 1e-3f);
}

TEST(AnimationClip, KeysAreSortedAndBadTracksDroppedWithAWarning) {
  std::vector<std::string> warnings;
  engine::log::setSink([&](engine::log::Level, std::string_view l) { warnings.emplace_back(l); });
  AnimationClip clip("c", 1.0f);
  clip.localScale("", {{1.0f, {2, 2, 2}}, {0.0f, {1, 1, 1}}});
  clip.localPosition("", {});
  clip.floatTrack("", "alpha", {{0.0f, {1, 0, 0}}}, nullptr);  // no setter
  ASSERT_EQ(clip.tracks().size(), 1u);
  EXPECT_NEAR(clip.tracks()[0].sample(0.5f).x, 1.5f, 1e-5f);
  AnimationClip bad("bad", -3.0f);
  EXPECT_GT(bad.length, 0.0f);
  engine::log::setSink({});
  EXPECT_EQ(warnings.size(), 3u);
}

TEST(AnimationClip, EventsRunOncePerPassInEitherDirection) {
  AnimationClip clip("c", 1.0f, true);
  std::vector<std::string> fired;
  clip.event(0.5f, "mid", [&](engine::GameObject&) { fired.push_back("mid"); });
  clip.event(1.0f, "end", [&](engine::GameObject&) { fired.push_back("end"); });
  engine::Engine eng;
  engine::GameObject& obj = eng.scene().createObject("o");

  clip.fireEvents(0.0, 0.5, true, obj);   // start excluded, end included: "mid"
  clip.fireEvents(0.5, 0.9, true, obj);   // nothing: "mid" already ran at 0.5
  clip.fireEvents(0.9, 2.6, true, obj);   // end, mid, end, mid across two loops
  EXPECT_EQ(fired, (std::vector<std::string>{"mid", "end", "mid", "end", "mid"}));

  fired.clear();
  clip.fireEvents(1.0, 0.0, false, obj);  // backwards, once: mid only (1.0 is the start)
  EXPECT_EQ(fired, (std::vector<std::string>{"mid"}));
}

}  // namespace
