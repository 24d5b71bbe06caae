// A sound emitter on an object: its clip plays from the object's position,
// which is followed every frame. Disabling or destroying it stops its sounds.
#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1 (values outside are clamped when played)
  float pitch = 1.0f;   // playback rate; 2 plays an octave up in half the time
  bool loop = false;
  bool playOnAwake = true;  // play the clip whenever the source becomes enabled
  // 0: heard flat in both ears at full volume; 1: panned and attenuated from
  // the object's position; in between the sound moves toward the listener.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  // Restarts the clip from the beginning; on a paused source it resumes instead.
  void play();
  void stop();  // the clip and every one-shot
  void pause();
  void unPause();
  // The clip is playing (one-shots do not count; a global pause does not end it).
  bool isPlaying() const;
  // Plays another clip over the source's own, once, at volume x volumeScale.
  void playOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  Audio* audio() const;
  bool ready(const char* action) const;

  VoiceId main_ = 0;
  std::vector<VoiceId> oneShots_;
  mutable bool warned_ = false;
};

}  // namespace engine
