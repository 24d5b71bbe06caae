/*
 * Stores keyed tracks and timed events and evaluates them for the players. The track builders all
 * go through addTrack, which refuses empty tracks, sorts the keys and unwraps Euler angles; sample
 * relies on that work. A player turns its playback time into clip time with clipTime, samples and
 * applies the tracks, and hands the unwrapped times to fireEvents.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// The length is a divisor here and in the players, so it must stay above zero.
constexpr float kMinLength = 1e-4f;

// Tangents are in value per second; span scales them to u, which runs from 0 to 1. With flat
// tangents, u = 0.25 gives about 0.156 of the way from p0 to p1.
glm::vec3 hermite(const glm::vec3& p0, const glm::vec3& m0, const glm::vec3& p1, const glm::vec3& m1, float span,
                  float u) {
  const float u2 = u * u, u3 = u2 * u;
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * p0 + h10 * span * m0 + h01 * p1 + h11 * span * m1;
}

// Slope at key i from its neighbours; flat at the first and last key.
glm::vec3 autoTangent(const std::vector<Keyframe>& keys, std::size_t i) {
  if (i == 0 || i + 1 >= keys.size()) return glm::vec3(0.0f);
  // Keys at 0, 1 and 3 s with values 0, 2 and 6 give the middle one a slope of 6 / 3 = 2 per
  // second.
  const float span = keys[i + 1].time - keys[i - 1].time;
  return span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : glm::vec3(0.0f);
}

const char* propertyName(TrackProperty p) {
  switch (p) {
    case TrackProperty::LocalPosition: return "local position";
    case TrackProperty::LocalEuler: return "local rotation";
    case TrackProperty::LocalScale: return "local scale";
    case TrackProperty::Float: return "float";
  }
  return "";
}

}  // namespace

// Needs at least one key. Times outside the keys hold the first or last value.
glm::vec3 AnimationTrack::sample(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The returns above leave a key on both sides of time, so i and i + 1 are in range. Among keys
  // that share a time the last one wins: with keys at 0, 1, 1 and 2, time 1 starts from the third.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (a.interpolation) {
    case Interpolation::Linear: return a.value + (b.value - a.value) * u;
    case Interpolation::Step: return a.value;
    case Interpolation::Ease: return hermite(a.value, glm::vec3(0.0f), b.value, glm::vec3(0.0f), span, u);
    case Interpolation::Smooth: return hermite(a.value, autoTangent(keys, i), b.value, autoTangent(keys, i + 1), span, u);
  }
  return a.value;
}

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(clipLength), loop(looping) {
  // Written as a negation so that a NaN length is replaced too.
  if (!(length >= kMinLength)) {
    log::warn("Animation clip '", name, "' has length ", clipLength, "; using ", kMinLength, " s");
    length = kMinLength;
  }
}

AnimationClip& AnimationClip::addTrack(AnimationTrack track) {
  if (track.keys.empty()) {
    log::warn("Animation clip '", name, "': ", propertyName(track.property), " track on '", track.path,
              "' has no keys; ignored");
    return *this;
  }
  // Stable, so two keys at the same time keep their given order and make a jump from the first
  // value to the second.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (track.property == TrackProperty::LocalEuler) {
    // Needs the sorted order. Each key is unwrapped against the already unwrapped one before it:
    // 350 then 10 becomes 350 then 370, a turn of 20 forward instead of 340 back.
    for (std::size_t i = 1; i < track.keys.size(); ++i) {
      const glm::vec3 prev = track.keys[i - 1].value;
      glm::vec3& v = track.keys[i].value;
      for (int c = 0; c < 3; ++c) v[c] = prev[c] + deltaAngle(prev[c], v[c]);
    }
  }
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::localPosition(const std::string& path, std::vector<Keyframe> keys) {
  // The values follow the field order of AnimationTrack, so a change to that struct must be
  // carried into these builders.
  return addTrack({path, TrackProperty::LocalPosition, "", nullptr, nullptr, std::move(keys)});
}

AnimationClip& AnimationClip::localEuler(const std::string& path, std::vector<Keyframe> keys) {
  return addTrack({path, TrackProperty::LocalEuler, "", nullptr, nullptr, std::move(keys)});
}

AnimationClip& AnimationClip::localScale(const std::string& path, std::vector<Keyframe> keys) {
  return addTrack({path, TrackProperty::LocalScale, "", nullptr, nullptr, std::move(keys)});
}

AnimationClip& AnimationClip::floatTrack(const std::string& path, const std::string& floatName,
                                         std::vector<Keyframe> keys, FloatSetter setter, FloatGetter getter) {
  // applyTrackValue calls the setter without testing it, and an empty std::function throws when
  // called. The getter may be empty.
  if (!setter) {
    log::warn("Animation clip '", name, "': float '", floatName, "' on '", path, "' has no setter; ignored");
    return *this;
  }
  return addTrack({path, TrackProperty::Float, floatName, std::move(setter), std::move(getter), std::move(keys)});
}

AnimationClip& AnimationClip::event(float time, std::string eventName, std::function<void(GameObject&)> fn) {
  if (!fn) return *this;
  // Clamped into the clip, so an event set past the end runs at the end.
  events_.push_back({clamp(time, 0.0f, length), std::move(eventName), std::move(fn)});
  return *this;
}

float AnimationClip::clipTime(double playbackTime, bool looping) const {
  // The fmod works in double, so a long playback time keeps its precision before it narrows to
  // float. repeat then lifts negative remainders: at length 2, -0.5 becomes 1.5.
  if (looping) return repeat(static_cast<float>(std::fmod(playbackTime, static_cast<double>(length))), length);
  return clamp(static_cast<float>(playbackTime), 0.0f, length);
}

void AnimationClip::fireEvents(double from, double to, bool looping, GameObject& animated) const {
  if (events_.empty() || from == to) return;
  const bool forward = to > from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  struct Due {
    double time;
    const AnimationEvent* event;
  };
  std::vector<Due> due;
  const double len = length;
  // Each cycle crossed repeats the events, shifted by whole lengths. For a 2 s loop going from 1.8
  // to 2.7, an event at 0.5 is tried at 0.5 and 2.5, and only 2.5 is passed. floor also gives the
  // right cycle for negative times.
  const long firstCycle = looping ? static_cast<long>(std::floor(lo / len)) : 0;
  const long lastCycle = looping ? static_cast<long>(std::floor(hi / len)) : 0;
  for (long k = firstCycle; k <= lastCycle; ++k)
    for (const AnimationEvent& e : events_) {
      const double t = e.time + static_cast<double>(k) * len;
      const bool passed = forward ? (t > from && t <= to) : (t < from && t >= to);
      if (passed) due.push_back({t, &e});
    }
  std::stable_sort(due.begin(), due.end(),
                   [forward](const Due& a, const Due& b) { return forward ? a.time < b.time : a.time > b.time; });
  // Callbacks run only after the collection is complete. The entries point into events_, so a
  // callback must not add events to this clip, and the caller must keep the clip alive throughout.
  for (const Due& d : due) d.event->fn(animated);
}

GameObject* resolveTrackTarget(GameObject& root, const AnimationTrack& track, const std::string& clipName) {
  if (track.path.empty()) return &root;
  if (Transform* t = root.transform().find(track.path)) return &t->gameObject();
  log::warn("Animation clip '", clipName, "': '", root.name(), "' has no child '", track.path, "'; its ",
            propertyName(track.property), " track is skipped");
  return nullptr;
}

void applyTrackValue(GameObject& target, TrackProperty property, const FloatSetter& setter, const glm::vec3& value) {
  Transform& t = target.transform();
  switch (property) {
    case TrackProperty::LocalPosition: t.setLocalPosition(value); break;
    case TrackProperty::LocalEuler: t.setLocalEulerAngles(value); break;
    case TrackProperty::LocalScale: t.setLocalScale(value); break;
    case TrackProperty::Float: setter(target, value.x); break;
  }
}

}  // namespace engine
