// The stored volumes applied in other scenes: SoundController and
// MusicController set their own object's source to "sound" or "music";
// LevelSoundmanger scales the volumes a scene was built with.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundController : public engine::Component {
 protected:
  void awake() override;
};

class MusicController : public engine::Component {
 protected:
  void awake() override;
};

class LevelSoundmanger : public engine::Component {
 public:
  std::vector<engine::Ref<engine::AudioSource>> Soundaudio;
  std::vector<float> Soun;      // the built volume of each Soundaudio entry
  float musicVolumeTemp = 0.0f;  // the built volume of the main camera's music

 protected:
  void start() override;
};

}  // namespace game
