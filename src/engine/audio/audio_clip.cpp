/*
 * Works out a clip's size and duration from its sample array, giving 0 where the channel count or
 * sample rate is not positive.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

int AudioClip::frames() const {
  return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0;
}

float AudioClip::length() const {
  return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
}

bool AudioClip::valid() const {
  // The channel test comes first and guards the modulo against a zero divisor.
  return (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= 384000 &&
         samples.size() % static_cast<std::size_t>(channels) == 0;
}

}  // namespace engine
