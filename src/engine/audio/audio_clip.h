// A sound held in memory: float PCM in -1..1, mono or interleaved stereo.
// The audio device uploads a clip on its first play, so its samples are fixed
// from then on (build a new clip to change a sound).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 1;
  std::vector<float> samples;

  int frames() const;
  // Seconds at pitch 1.
  float length() const;
  // Playable: 1 or 2 channels, a sample rate in 1..384000 Hz and whole frames.
  bool valid() const;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
