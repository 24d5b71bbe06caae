// The audio subsystem: plays AudioSources and point sounds through the
// AudioDevice, heard from the first enabled AudioListener, or from the scene's
// main camera when there is none. Sounds run on real time, so they go on while
// the time scale is 0; setPaused holds them.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/handle.h"
#include "engine/core/subsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class Scene;

class Audio : public Subsystem {
 public:
  explicit Audio(AudioMode mode = AudioMode::Device);

  // The mode in use: a Device that did not open runs Silent.
  AudioMode mode() const { return device_.mode(); }
  // Over every sound, 0..1.
  float masterVolume = 1.0f;

  // A 3D one-shot at a world point on a temporary voice that is freed when the
  // clip ends. It lives in the subsystem, so a scene change does not cut it.
  void playClipAtPoint(const AudioClipPtr& clip, const glm::vec3& position, float volume = 1.0f);

  // Holds every sound (sources keep reporting isPlaying) and resumes them where they were.
  void setPaused(bool paused) { device_.setAllPaused(paused); }
  bool paused() const { return device_.allPaused(); }
  // The app going to the background: a hold of its own, so coming back does
  // not undo a pause the game has set.
  void setSuspended(bool suspended) { device_.setSuspended(suspended); }
  bool suspended() const { return device_.suspended(); }

  // Loopback only: renders the next frames of the mix, interleaved stereo at 48 kHz.
  std::vector<float> renderLoopback(int frames) { return device_.renderLoopback(frames); }
  int voiceCount() const { return device_.voiceCount(); }

  int renderOrder() const override { return 30; }
  void render(Engine& engine) override;

  // Plumbing for AudioSource and AudioListener.
  AudioDevice& device() { return device_; }
  const AudioDevice& device() const { return device_; }
  VoiceId startVoice(AudioSource& owner, const AudioClipPtr& clip, float volumeScale, bool main);
  void addListener(AudioListener& listener);
  void removeListener(const AudioListener& listener);

 private:
  struct Tracked {
    VoiceId id = 0;
    bool atPoint = false;    // played at a world point, owned by no source
    Ref<AudioSource> owner;
    bool main = false;       // the source's own clip, not a one-shot
    float volume = 1.0f;     // the one-shot's scale, or the point sound's volume
    glm::vec3 point{0.0f};    // where a point sound plays
  };

  // From the listener, else the scene's main camera. Sounds started between
  // frames pass no scene (no search per shot): they are placed from the last
  // pose, and the frame's render places them again.
  void refreshListener(const Scene* scene);
  glm::vec3 toListener(const glm::vec3& world) const;
  VoiceParams paramsFor(const Tracked& t, const AudioSource* owner) const;

  AudioDevice device_;
  std::vector<Tracked> tracked_;
  std::vector<Ref<AudioListener>> listeners_;
  glm::vec3 listenerPosition_{0.0f};
  glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float appliedMasterVolume_ = -1.0f;
};

}  // namespace engine
