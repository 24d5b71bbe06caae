/*
 * Turns play, pause and stop requests into calls on the mixer's voices, keeping just their ids:
 * one for the source's own clip and a list for its one-shots. Starting passes through ready() and
 * then Audio::startVoice; pausing and stopping go straight to the device, which they skip when
 * there is no Audio subsystem. Disabling stops the clip and its one-shots alike.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Audio* AudioSource::audio() const { return engine().subsystem<Audio>(); }

bool AudioSource::ready(const char* action) const {
  if (!audio()) {
    if (!warned_) log::warn("AudioSource on '", gameObject().name(), "': the engine has no Audio subsystem; cannot ", action);
    // One flag serves both refusals, so a source logs its first failed request and stays quiet
    // about later ones.
    warned_ = true;
    return false;
  }
  if (!isActiveAndEnabled()) {
    if (!warned_) log::warn("AudioSource on '", gameObject().name(), "' is disabled or inactive; cannot ", action);
    warned_ = true;
    return false;
  }
  return true;
}

void AudioSource::play() {
  if (!ready("play")) return;
  AudioDevice& device = audio()->device();
  if (device.isAlive(main_) && device.isVoicePaused(main_)) {
    // Resumes paused one-shots too, since unPause() covers the whole source.
    unPause();
    return;
  }
  device.stop(main_);
  main_ = 0;
  if (!clip) {
    log::warn("AudioSource on '", gameObject().name(), "' has no clip to play");
    return;
  }
  main_ = audio()->startVoice(*this, clip, 1.0f, true);
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!ready("play a one-shot")) return;
  AudioDevice& device = audio()->device();
  // Ids of finished one-shots are dropped here, or the list would grow with every shot.
  std::erase_if(oneShots_, [&](VoiceId id) { return !device.isAlive(id); });
  if (const VoiceId id = audio()->startVoice(*this, oneShot, volumeScale, false)) oneShots_.push_back(id);
}

void AudioSource::stop() {
  Audio* a = audio();
  if (a) {
    a->device().stop(main_);
    for (VoiceId id : oneShots_) a->device().stop(id);
  }
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::pause() {
  Audio* a = audio();
  if (!a) return;
  a->device().setVoicePaused(main_, true);
  for (VoiceId id : oneShots_) a->device().setVoicePaused(id, true);
}

void AudioSource::unPause() {
  Audio* a = audio();
  if (!a) return;
  a->device().setVoicePaused(main_, false);
  for (VoiceId id : oneShots_) a->device().setVoicePaused(id, false);
}

bool AudioSource::isPlaying() const {
  const Audio* a = audio();
  if (!a || main_ == 0) return false;
  return a->device().isAlive(main_) && !a->device().isVoicePaused(main_);
}

void AudioSource::onEnable() {
  // Checking clip first spares a source without one the warning in play().
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
