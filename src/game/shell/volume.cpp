/*
 * Applies the stored volumes once, when each component wakes or starts. The two controllers
 * overwrite their source's volume, while LevelSoundmanger multiplies the built one: 0.5 at a
 * stored 0.4 plays at 0.2.
 */
#include "game/shell/volume.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/shell/pref_keys.h"
#include "engine/prefs/stored_volume.h"
#include "kit/sound_volume.h"

namespace game {

namespace {

void setOwnVolume(const engine::Component& c, const char* key) {
  if (auto* source = c.gameObject().getComponent<engine::AudioSource>())
    source->volume = engine::storedVolume(c.engine(), key);
}

}  // namespace

void SoundController::awake() { setOwnVolume(*this, keys::kSound); }

void MusicController::awake() { setOwnVolume(*this, keys::kMusic); }

void LevelSoundmanger::start() {
  if (engine::Camera* cam = engine::Camera::main(scene()))
    if (auto* music = cam->gameObject().getComponent<engine::AudioSource>()) {
      musicVolumeTemp = music->volume;
      music->volume = musicVolumeTemp * engine::storedVolume(engine(), keys::kMusic);
    }
  Soun.clear();
  // An empty entry still takes a slot, so Soun and Soundaudio share their indices. All volumes are
  // read before one is scaled, so a source listed twice is not scaled twice.
  for (const auto& source : Soundaudio) Soun.push_back(source ? source->volume : 0.0f);
  const float sound = kit::soundVolume(engine());
  for (std::size_t k = 0; k < Soundaudio.size(); ++k)
    if (engine::AudioSource* s = Soundaudio[k].get()) s->volume = Soun[k] * sound;
}

}  // namespace game
