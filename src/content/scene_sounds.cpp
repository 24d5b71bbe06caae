/*
 * One sweep over the scene fills a single list of audio sources, so a source added after the call
 * is missed.
 */
#include "content/scene_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/shell/volume.h"
#include "kit/projectile_launcher.h"

namespace content {

void followSoundVolume(engine::Scene& scene) {
  auto& levels = scene.createObject("Level sounds").addComponent<game::LevelSoundmanger>();
  // Only a launcher on the source's own object excludes it.
  for (engine::AudioSource* source : scene.findComponents<engine::AudioSource>(true))
    if (!source->gameObject().getComponent<kit::ProjectileLauncher>()) levels.Soundaudio.emplace_back(*source);
}

}  // namespace content
