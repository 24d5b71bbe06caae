/*
 * Keeps a record of each sound that started and, once per render, recomputes its parameters for
 * the device from the source or the fixed point. Positions are given relative to the listener, so
 * the listener's pose is refreshed before they are worked out. Records whose voice has ended are
 * dropped at the end of render.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace engine {

Audio::Audio(AudioMode mode) : device_(mode) {}

void Audio::addListener(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), Ref<AudioListener>(listener)) == listeners_.end())
    listeners_.emplace_back(listener);
}

void Audio::removeListener(const AudioListener& listener) {
  // Also clears out references whose listener is already gone.
  std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void Audio::refreshListener(const Scene* scene) {
  std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
  const Transform* listener = nullptr;
  if (!listeners_.empty()) listener = &listeners_.front()->transform();
  else if (const Camera* cam = scene ? Camera::main(*scene) : nullptr) listener = &cam->transform();
  if (!listener) return;  // keep the last pose heard
  const Transform& t = *listener;
  listenerPosition_ = t.position();
  listenerRotation_ = t.rotation();
}

glm::vec3 Audio::toListener(const glm::vec3& world) const {
  // The conjugate of a unit quaternion is its inverse, so this undoes the listener's rotation.
  // With no rotation and the listener at (10, 0, 0), a sound at (13, 0, 0) comes out as (3, 0, 0).
  return glm::conjugate(listenerRotation_) * (world - listenerPosition_);
}

VoiceParams Audio::paramsFor(const Tracked& t, const AudioSource* owner) const {
  VoiceParams p;
  if (t.atPoint) {
    p.gain = t.volume;
    p.position = toListener(t.point);
    return p;
  }
  p.gain = clamp01(owner->volume) * (t.main ? 1.0f : clamp01(t.volume));
  p.pitch = owner->pitch;
  // A one-shot never loops, even on a looping source, so its voice can end.
  p.loop = t.main && owner->loop;
  // Blend 0 puts the sound on the listener, with no direction or distance loss; 0.5 halves its
  // distance.
  p.position = toListener(owner->transform().position()) * clamp01(owner->spatialBlend);
  p.minDistance = owner->minDistance;
  p.maxDistance = owner->maxDistance;
  return p;
}

VoiceId Audio::startVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool main) {
  refreshListener(nullptr);
  // The id is filled in after the device answers; 0 means nothing started, and such a sound is not
  // tracked.
  Tracked t{0, false, Ref<AudioSource>(owner), main, volumeScale, {}};
  t.id = device_.start(clip, paramsFor(t, &owner));
  if (t.id) tracked_.push_back(t);
  return t.id;
}

void Audio::playClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume) {
  refreshListener(nullptr);
  Tracked t{0, true, {}, false, volume, position};
  t.id = device_.start(clip, paramsFor(t, nullptr));
  if (t.id) tracked_.push_back(t);
}

void Audio::render(Engine& engine) {
  if (masterVolume != appliedMasterVolume_) {
    device_.setMasterGain(masterVolume);
    appliedMasterVolume_ = masterVolume;
  }
  refreshListener(&engine.scene());
  for (const Tracked& t : tracked_) {
    if (!device_.isAlive(t.id)) continue;
    AudioSource* owner = t.owner.get();
    if (t.atPoint || owner)
      device_.update(t.id, paramsFor(t, owner));
    else
      device_.stop(t.id);  // its source went without stopping it
  }
  // Advancing comes before the erase, so voices that end in this frame lose their records at once.
  device_.advance(engine.time().realDeltaTime);
  std::erase_if(tracked_, [&](const Tracked& t) { return !device_.isAlive(t.id); });
}

}  // namespace engine
