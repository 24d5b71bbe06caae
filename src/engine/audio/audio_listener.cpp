/*
 * Registers the component with the Audio subsystem while it is enabled and takes it off again when
 * disabled.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace engine {

void AudioListener::onEnable() {
  if (Audio* audio = engine().subsystem<Audio>()) audio->addListener(*this);
}

void AudioListener::onDisable() {
  if (Audio* audio = engine().subsystem<Audio>()) audio->removeListener(*this);
}

}  // namespace engine
