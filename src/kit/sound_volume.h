// The player's sound-effect volume, as every sound of the kit and the game
// plays it: the stored "sound", 0..1 (absent: 0; the main menu stores 0.6 on
// a first run). Music has a volume of its own.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/prefs/stored_volume.h"

namespace engine {
class Engine;
}

namespace kit {

inline constexpr const char* kSoundVolumeKey = "sound";

inline float soundVolume(const engine::Engine& engine) { return engine::storedVolume(engine, kSoundVolumeKey); }

// One of clips, picked at random, played at a world point at the sound
// volume. The pick is drawn whatever the volume, so a run's random numbers
// do not depend on the setting.
void playOneOfAt(engine::Engine& engine, const std::vector<engine::AudioClipPtr>& clips, const glm::vec3& position);

}  // namespace kit
