// Keyframed motion of an object and its descendants: tracks on a child path
// ("" = the animated object itself, "a/b" for deeper ones) that drive local
// position, local Euler angles, local scale, or a named float through a setter.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// How a key blends into the next one.
enum class Interpolation {
  Linear,
  Smooth,  // Hermite with tangents from the neighbouring keys (flat at the clip's ends)
  Ease,    // Hermite with flat tangents: eases out of this key and into the next
  Step,    // holds this key's value until the next key
};

enum class TrackProperty { LocalPosition, LocalEuler, LocalScale, Float };

struct Keyframe {
  float time = 0.0f;
  glm::vec3 value{0.0f};  // float tracks use x
  Interpolation interpolation = Interpolation::Linear;
};

// Writes a named float on the target object (an image's fill, a colour's alpha).
using FloatSetter = std::function<void(GameObject& target, float value)>;
// Reads it back, so a controller can restore it when no state animates it.
using FloatGetter = std::function<float(GameObject& target)>;

struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::LocalPosition;
  std::string floatName;  // Float tracks only
  FloatSetter setter;
  FloatGetter getter;
  std::vector<Keyframe> keys;  // sorted by time; Euler keys unwrapped along the shorter arc

  glm::vec3 sample(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string name;
  std::function<void(GameObject& animated)> fn;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop = false);

  std::string name;
  float length;  // seconds; at least a tiny positive value
  bool loop;

  // Builders; keys may come in any order. They return *this for chaining.
  AnimationClip& localPosition(const std::string& path, std::vector<Keyframe> keys);
  // Each key turns along the shorter arc from the one before it, so a full
  // turn needs keys less than 180 degrees apart.
  AnimationClip& localEuler(const std::string& path, std::vector<Keyframe> keys);
  AnimationClip& localScale(const std::string& path, std::vector<Keyframe> keys);
  AnimationClip& floatTrack(const std::string& path, const std::string& floatName, std::vector<Keyframe> keys,
                            FloatSetter setter, FloatGetter getter = nullptr);
  AnimationClip& event(float time, std::string eventName, std::function<void(GameObject&)> fn);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip time for a playback time that may run past the ends: wrapped when
  // looping, clamped otherwise. (Players may loop a clip that does not.)
  float clipTime(double playbackTime, bool looping) const;
  // Runs the events whose time the playback passed going from `from` to `to`
  // (playback times, unwrapped; backwards when to < from). The start is
  // excluded and the end included, so no event runs twice across frames.
  void fireEvents(double from, double to, bool looping, GameObject& animated) const;

 private:
  AnimationClip& addTrack(AnimationTrack track);
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// The object a track drives, or nullptr (with one warning) when the path
// names no descendant of root.
GameObject* resolveTrackTarget(GameObject& root, const AnimationTrack& track, const std::string& clipName);
// Writes a sampled value to a property of target (setter: Float properties only).
void applyTrackValue(GameObject& target, TrackProperty property, const FloatSetter& setter, const glm::vec3& value);

}  // namespace engine
