// The mixer behind the Audio subsystem: voices (one playing clip each) on an
// OpenAL Soft context, or on a plain clock when there is no sound output.
// It knows nothing of scenes: positions arrive already in listener space.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// Device: the default output, falling back to Silent when none opens.
// Silent: no output; voices still start, run for their clip's length at their
// pitch, loop and pause. Loopback: the mix is rendered on demand into a
// buffer (tests), 48 kHz interleaved stereo float.
enum class AudioMode { Device, Silent, Loopback };

const char* toString(AudioMode mode);

using VoiceId = std::uint32_t;  // 0 is never a voice

struct VoiceParams {
  float gain = 1.0f;   // 0..1
  float pitch = 1.0f;  // > 0
  bool loop = false;
  // Listener space in engine axes (+x right, +y up, +z ahead); the origin is
  // the listener's head, where a sound is neither panned nor attenuated.
  glm::vec3 position{0.0f};
  float minDistance = 1.0f;  // full volume up to here, then volume ~ minDistance / distance
  float maxDistance = 500.0f;  // no further attenuation beyond here
};

class AudioDevice {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kLoopbackRate = 48000;

  explicit AudioDevice(AudioMode requested);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The mode in use (Silent after a failed Device or Loopback open).
  AudioMode mode() const { return mode_; }

  // Starts clip; returns 0 (and logs) for an invalid clip or when every voice is busy.
  VoiceId start(const AudioClipPtr& clip, const VoiceParams& params);
  void update(VoiceId id, const VoiceParams& params);
  void stop(VoiceId id);
  // Held by its own pause (isPlaying false) or by the global pause (isPlaying true).
  void setVoicePaused(VoiceId id, bool paused);
  // Two independent holds: the game's pause and the app's suspension (in the
  // background). Sounds run only while neither holds.
  void setAllPaused(bool paused);
  bool allPaused() const { return allPaused_; }
  void setSuspended(bool suspended);
  bool suspended() const { return suspended_; }

  // Started and not yet finished or stopped (paused voices are alive).
  bool isAlive(VoiceId id) const;
  bool isVoicePaused(VoiceId id) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  void setMasterGain(float gain);
  // Runs the silent clocks by realDt and frees the voices that have finished.
  void advance(float realDt);
  // Renders frames of the mix (Loopback only; otherwise returns nothing).
  std::vector<float> renderLoopback(int frames);

 private:
  struct Voice {
    AudioClipPtr clip;
    unsigned source = 0;  // OpenAL source; 0 when silent
    VoiceParams params;
    bool paused = false;
    double cursor = 0.0;  // silent clock: seconds into the clip
    bool warned = false;  // bad parameters were reported
  };
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer = 0;
  };

  bool openDevice();
  bool openLoopback();
  // Keeps device with a new context on it; closes it when no context can be made.
  bool adopt(ALCdevice_struct* device, const int* attributes);
  void closeAl();
  bool hasAl() const { return context_ != nullptr; }
  void makeCurrent() const;
  unsigned bufferFor(const AudioClipPtr& clip);
  void pruneBuffers();
  void applyParams(Voice& voice, const VoiceParams& params, bool force);
  bool finished(const Voice& voice) const;
  void release(Voice& voice);
  void applyPause(Voice& voice);

  AudioMode mode_ = AudioMode::Silent;
  using RenderSamplesFn = void (*)(ALCdevice_struct*, void*, int);

  ALCdevice_struct* device_ = nullptr;
  ALCcontext_struct* context_ = nullptr;
  RenderSamplesFn renderSamples_ = nullptr;  // alcRenderSamplesSOFT (Loopback)
  VoiceId nextId_ = 1;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<unsigned> freeSources_;
  std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
  bool held() const { return allPaused_ || suspended_; }
  void applyHolds();

  bool allPaused_ = false;
  bool suspended_ = false;
  bool warnedFull_ = false;
  float sincePrune_ = 0.0f;
};

}  // namespace engine
