/*
 * Plays a randomly chosen clip at a world position; an empty list returns before the draw, while a
 * missing audio subsystem, null clip or zero volume stays silent after it.
 */
#include "kit/sound_volume.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

namespace kit {

void playOneOfAt(engine::Engine& engine, const std::vector<engine::AudioClipPtr>& clips, const glm::vec3& position) {
  if (clips.empty()) return;
  const auto& clip = clips[static_cast<std::size_t>(engine.random().range(0, static_cast<int>(clips.size())))];
  auto* audio = engine.subsystem<engine::Audio>();
  const float volume = soundVolume(engine);
  if (audio && clip && volume > 0.0f) audio->playClipAtPoint(clip, position, volume);
}

}  // namespace kit
