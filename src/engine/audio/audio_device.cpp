/*
 * Plays clips as numbered voices through OpenAL, or only keeps their time when no device is open.
 * start() checks the clip, finds or uploads its buffer, takes a source from a pool and returns an
 * id; later calls look that id up and do nothing once it is gone. advance() has to run regularly,
 * since it moves soundless voices along and removes finished ones. Released sources return to the
 * pool, while buffers are cached for as long as their clip lives.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
// Seconds of real time between sweeps for buffers whose clip is gone.
constexpr float kPruneInterval = 10.0f;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Values the mixer accepts; says on the log what it had to change, once per voice.
VoiceParams sanitize(const VoiceParams& in, const AudioClip& clip, bool& warned) {
  VoiceParams out = in;
  out.gain = std::clamp(finiteOr(in.gain, 0.0f), 0.0f, 1.0f);
  out.pitch = std::clamp(finiteOr(in.pitch, 1.0f), kMinPitch, kMaxPitch);
  out.minDistance = std::max(finiteOr(in.minDistance, 1.0f), 0.01f);
  // Uses the minimum already corrected above, so the range cannot be inverted: a minimum of 10
  // with a maximum of 5 gives 10 and 10.
  out.maxDistance = std::max(finiteOr(in.maxDistance, 500.0f), out.minDistance);
  for (int i = 0; i < 3; ++i) out.position[i] = finiteOr(in.position[i], 0.0f);
  // A gain above 1 or a pitch above the limit is clamped without a warning. The position
  // comparison catches NaN as well, since the replaced 0 differs from it.
  const bool bad = !std::isfinite(in.gain) || !std::isfinite(in.pitch) || in.pitch <= 0.0f ||
                   out.position != in.position;
  if (bad && !warned) {
    warned = true;
    log::warn("Audio: clip '", clip.name, "' got gain ", in.gain, ", pitch ", in.pitch,
              " or a position that is not a number; playing it with gain ", out.gain, ", pitch ", out.pitch);
  }
  return out;
}

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinity become silence, and clamping first keeps the scaled value within 16 bits:
    // 2.0 gives 32767, 0.5 gives 16384 and -1.0 gives -32767.
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return out;
}

ALint sourceState(ALuint source) {
  // If the query fails and writes nothing, the source counts as stopped, so its voice is cleared
  // away instead of lingering.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

const char* toString(AudioMode mode) {
  switch (mode) {
    case AudioMode::Device: return "Device";
    case AudioMode::Silent: return "Silent";
    case AudioMode::Loopback: return "Loopback";
  }
  return "?";
}

AudioDevice::AudioDevice(AudioMode requested) {
  if (requested == AudioMode::Device) {
    if (openDevice()) {
      mode_ = AudioMode::Device;
    } else {
      log::info("Audio: no sound device could be opened; running without sound");
    }
  } else if (requested == AudioMode::Loopback) {
    if (openLoopback()) {
      mode_ = AudioMode::Loopback;
    } else {
      log::warn("Audio: the loopback device could not be opened; running without sound");
    }
  }
  if (hasAl()) {
    makeCurrent();
    // With a rolloff of 1 the gain is the minimum distance divided by the actual one, which is
    // first clamped to the minimum and maximum. At minimum 1, a sound 4 units away plays at a
    // quarter, and one at the listener plays at full gain.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
  }
}

AudioDevice::~AudioDevice() {
  makeCurrent();
  // Voices are released first because that puts their sources in freeSources_, the list closeAl()
  // deletes from.
  for (auto& [id, voice] : voices_) release(voice);
  voices_.clear();
  closeAl();
}

bool AudioDevice::openDevice() { return adopt(alcOpenDevice(nullptr), nullptr); }

bool AudioDevice::openLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  // Both entry points are checked before a device is opened, so there is nothing to close on this
  // path.
  if (!open || !render) return false;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  if (!adopt(open(nullptr), attributes)) return false;
  renderSamples_ = render;
  return true;
}

// Takes ownership of the device: it is closed here if no context can be made, and otherwise by
// closeAl(). device_ and context_ are set together or not at all.
bool AudioDevice::adopt(ALCdevice* device, const ALCint* attributes) {
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  return true;
}

void AudioDevice::closeAl() {
  if (!hasAl()) return;
  makeCurrent();
  // OpenAL refuses to delete a buffer that is still attached to a source, so the sources go first.
  // The context is then unbound and destroyed before its device is closed, as a device with a live
  // context cannot be closed.
  alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
  freeSources_.clear();
  for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
  renderSamples_ = nullptr;
}

// Contexts are process-wide in OpenAL; several engines (tests) may each own
// one. Without a context of our own, leaves the current one alone.
void AudioDevice::makeCurrent() const {
  if (hasAl() && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's cached buffer, uploading the samples on first use, or 0 on failure. The key
// is the clip's address, which can be reused after the clip is freed, so a hit counts only if the
// stored weak reference still leads to this same clip.
unsigned AudioDevice::bufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (it->second.clip.lock() == clip) return it->second.buffer;
    // A new clip at the address of one that is gone: its buffer is free.
    alDeleteBuffers(1, &it->second.buffer);
    buffers_.erase(it);
  }
  const std::vector<std::int16_t> pcm = toPcm16(clip->samples);
  ALuint buffer = 0;
  // Clears any earlier error, so the check below reports only on this upload.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    log::warn("Audio: clip '", clip->name, "' could not be loaded (OpenAL error 0x", std::hex, error, ")");
    // The error may have come from creating the buffer, in which case there is none to delete.
    if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip.get()] = {clip, buffer};
  return buffer;
}

void AudioDevice::pruneBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // A voice holds its clip until it is released, so the buffer of an expired clip is attached to
    // no source and can be deleted.
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns 0 whenever no voice was made: no clip, an invalid or empty one, no free voice, a failed
// upload or no source. Without OpenAL the voice keeps source 0 and only its time is followed.
VoiceId AudioDevice::start(const AudioClipPtr& clip, const VoiceParams& params) {
  if (!clip || !clip->valid()) {
    if (!clip)
      log::warn("Audio: asked to play no clip");
    else
      log::warn("Audio: clip '", clip->name, "' cannot be played (", clip->channels, " channels, ",
                clip->sampleRate, " Hz, ", clip->samples.size(), " samples)");
    return 0;
  }
  if (clip->frames() == 0) return 0;  // nothing to hear: over as soon as it starts
  if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) {
    // Logged once, then again only after the voice count has dropped below the limit.
    if (!warnedFull_) log::warn("Audio: all ", kMaxVoices, " voices are busy; new sounds are dropped");
    warnedFull_ = true;
    return 0;
  }
  Voice voice;
  voice.clip = clip;
  if (hasAl()) {
    makeCurrent();
    const unsigned buffer = bufferFor(clip);
    if (buffer == 0) return 0;
    // A new source is created only when the pool is empty, so their number follows the most voices
    // that have played at once.
    if (freeSources_.empty()) {
      ALuint source = 0;
      alGetError();
      alGenSources(1, &source);
      if (alGetError() != AL_NO_ERROR) {
        if (!warnedFull_) log::warn("Audio: OpenAL has no more sources; new sounds are dropped");
        warnedFull_ = true;
        return 0;
      }
      freeSources_.push_back(source);
    }
    voice.source = freeSources_.back();
    freeSources_.pop_back();
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Positions arrive in the listener's space, so OpenAL must not apply a listener pose of its
    // own.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1.0f);
  }
  // Forced because a reused source still has the settings of its previous voice, which a
  // comparison with this new voice's defaults would miss.
  applyParams(voice, sanitize(params, *clip, voice.warned), true);
  const VoiceId id = nextId_++;
  auto& stored = voices_.emplace(id, std::move(voice)).first->second;
  // This is what starts the sound: a fresh source is in the initial state and is played here
  // unless a hold is on.
  applyPause(stored);
  return id;
}

void AudioDevice::applyParams(Voice& voice, const VoiceParams& p, bool force) {
  if (voice.source) {
    const VoiceParams& old = voice.params;
    const ALuint s = voice.source;
    if (force || p.gain != old.gain) alSourcef(s, AL_GAIN, p.gain);
    if (force || p.pitch != old.pitch) alSourcef(s, AL_PITCH, p.pitch);
    if (force || p.loop != old.loop) alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL is right-handed (-z ahead); the engine is left-handed (+z ahead).
    if (force || p.position != old.position) alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
    if (force || p.minDistance != old.minDistance) alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
    if (force || p.maxDistance != old.maxDistance) alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
  }
  voice.params = p;
}

void AudioDevice::update(VoiceId id, const VoiceParams& params) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  makeCurrent();
  Voice& voice = it->second;
  applyParams(voice, sanitize(params, *voice.clip, voice.warned), false);
}

void AudioDevice::release(Voice& voice) {
  if (!voice.source) return;
  alSourceRewind(voice.source);  // back to the initial state, so a reuse starts afresh
  // OpenAL accepts a buffer change only on an initial or stopped source, so this follows the
  // rewind. Detaching lets the buffer be deleted later.
  alSourcei(voice.source, AL_BUFFER, 0);
  freeSources_.push_back(voice.source);
  voice.source = 0;
}

void AudioDevice::stop(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  makeCurrent();
  release(it->second);
  voices_.erase(it);
  if (voices_.size() < static_cast<std::size_t>(kMaxVoices)) warnedFull_ = false;
}

// Brings the source in line with its own pause flag and the device-wide holds. A voice started
// under a hold stays in the initial state and begins when the hold lifts. A stopped source is left
// alone, so lifting a hold does not replay a sound that has ended.
void AudioDevice::applyPause(Voice& voice) {
  if (!voice.source) return;
  const bool hold = voice.paused || held();
  const ALint state = sourceState(voice.source);
  if (hold && state == AL_PLAYING) alSourcePause(voice.source);
  if (!hold && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(voice.source);
}

void AudioDevice::setVoicePaused(VoiceId id, bool paused) {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.paused == paused) return;
  makeCurrent();
  // The flag belongs to the voice, so a voice paused by itself stays paused when a device-wide
  // hold ends.
  it->second.paused = paused;
  applyPause(it->second);
}

void AudioDevice::setAllPaused(bool paused) {
  if (allPaused_ == paused) return;
  allPaused_ = paused;
  applyHolds();
}

void AudioDevice::setSuspended(bool suspended) {
  if (suspended_ == suspended) return;
  suspended_ = suspended;
  applyHolds();
}

void AudioDevice::applyHolds() {
  makeCurrent();
  for (auto& [id, voice] : voices_) applyPause(voice);
}

bool AudioDevice::finished(const Voice& voice) const {
  // Paused and not yet started sources are not stopped, so a held voice stays alive.
  if (voice.source) return sourceState(voice.source) == AL_STOPPED;
  return !voice.params.loop && voice.cursor >= static_cast<double>(voice.clip->length());
}

bool AudioDevice::isAlive(VoiceId id) const {
  auto it = voices_.find(id);
  if (it == voices_.end()) return false;
  makeCurrent();
  return !finished(it->second);
}

bool AudioDevice::isVoicePaused(VoiceId id) const {
  auto it = voices_.find(id);
  return it != voices_.end() && it->second.paused;
}

void AudioDevice::setMasterGain(float gain) {
  if (!hasAl()) return;
  makeCurrent();
  // The listener's gain scales the whole mix, so the voices' own gains stay untouched. A value
  // that is not finite counts as full volume.
  alListenerf(AL_GAIN, std::clamp(finiteOr(gain, 1.0f), 0.0f, 1.0f));
}

void AudioDevice::advance(float realDt) {
  // Written as a negated test so that NaN becomes 0 too, and cannot spoil the cursors or the prune
  // timer.
  if (!(realDt > 0.0f)) realDt = 0.0f;
  makeCurrent();
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.source && !v.paused && !held()) {
      // The cursor counts seconds of the clip, so a 2 second clip at pitch 2 ends after 1 second
      // of real time. Voices with a source are timed by OpenAL instead.
      v.cursor += static_cast<double>(realDt) * v.params.pitch;
      const double length = v.clip->length();
      // Keeps the overshoot: in a 1.5 second loop, a cursor at 1.75 wraps to 0.25. The length is
      // above 0 because start() turns away empty clips.
      if (v.params.loop && v.cursor >= length) v.cursor = std::fmod(v.cursor, length);
    }
    if (finished(v)) {
      // The source has to return to the pool before the erase, which drops the only record of it.
      release(v);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (voices_.size() < static_cast<std::size_t>(kMaxVoices)) warnedFull_ = false;
  sincePrune_ += realDt;
  if (hasAl() && sincePrune_ >= kPruneInterval) {
    sincePrune_ = 0.0f;
    pruneBuffers();
  }
}

std::vector<float> AudioDevice::renderLoopback(int frames) {
  if (mode_ != AudioMode::Loopback || !renderSamples_) {
    log::warn("Audio: renderLoopback needs the Loopback mode (running ", toString(mode_), ")");
    return {};
  }
  if (frames <= 0) return {};
  // Two floats per frame, left and right, so 480 frames need 960 values.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  makeCurrent();
  renderSamples_(device_, out.data(), frames);
  return out;
}

}  // namespace engine
