#include "engine/audio/speech.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// The few entry points we use, looked up by name in the loaded library.
struct SpeechSynth::Library {
  void* handle = nullptr;
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) setCallback = nullptr;
  decltype(&espeak_SetVoiceByName) setVoice = nullptr;
  decltype(&espeak_SetParameter) setParameter = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_Terminate) terminate = nullptr;

  // The library stays loaded to the end of the process: eSpeak keeps voice
  // data in its globals, and unloading it mid-run would gain nothing.
  ~Library() {
    if (terminate) terminate();
  }
};

namespace {

// eSpeak hands synthesised samples to this callback in pieces; the buffer
// comes back through the user data given to espeak_Synth.
int collectSamples(short* samples, int count, espeak_EVENT* events) {
  if (!samples || count <= 0 || !events || !events->user_data) return 0;
  auto& out = *static_cast<std::vector<float>*>(events->user_data);
  for (int i = 0; i < count; ++i) out.push_back(static_cast<float>(samples[i]) / 32768.0f);
  return 0;  // go on
}

template <class Fn>
bool bind(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

}  // namespace

SpeechSynth::SpeechSynth(std::string library) : libraryName_(std::move(library)) {}
SpeechSynth::~SpeechSynth() = default;

SpeechSynth& SpeechSynth::shared() {
  static SpeechSynth synth;
  return synth;
}

bool SpeechSynth::load() {
  auto lib = std::make_unique<Library>();
  lib->handle = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib->handle) {
    log::warn("speech: cannot load ", libraryName_, " (", dlerror(), "); radio voices stay silent");
    return false;
  }
  const bool bound = bind(lib->handle, "espeak_Initialize", lib->initialize) &&
                     bind(lib->handle, "espeak_SetSynthCallback", lib->setCallback) &&
                     bind(lib->handle, "espeak_SetVoiceByName", lib->setVoice) &&
                     bind(lib->handle, "espeak_SetParameter", lib->setParameter) &&
                     bind(lib->handle, "espeak_Synth", lib->synth) &&
                     bind(lib->handle, "espeak_Terminate", lib->terminate);
  if (!bound) {
    lib->terminate = nullptr;  // never started
    log::warn("speech: ", libraryName_, " lacks the eSpeak functions; radio voices stay silent");
    return false;
  }
  // Synchronous: espeak_Synth returns once the whole text is in the buffer.
  const int rate = lib->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0) {
    lib->terminate = nullptr;
    log::warn("speech: the synthesiser did not start (is its voice data installed?); radio voices stay silent");
    return false;
  }
  lib->setCallback(collectSamples);
  sampleRate_ = rate;
  lib_ = std::move(lib);
  return true;
}

bool SpeechSynth::available() {
  std::lock_guard lock(mutex_);
  if (!tried_) {
    tried_ = true;
    load();
  }
  return lib_ != nullptr;
}

AudioClipPtr SpeechSynth::speak(const std::string& text, const SpeechVoice& voice) {
  if (!available()) return nullptr;
  std::lock_guard lock(mutex_);
  if (lib_->setVoice(voice.name.c_str()) != EE_OK) {
    log::warn("speech: no voice \"", voice.name, "\"; using the default");
    lib_->setVoice("en");
  }
  lib_->setParameter(espeakRATE, voice.wordsPerMinute, 0);
  lib_->setParameter(espeakPITCH, voice.pitch, 0);
  lib_->setParameter(espeakRANGE, voice.pitchRange, 0);

  std::vector<float> samples;
  const espeak_ERROR result = lib_->synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, &samples);
  if (result != EE_OK || samples.empty()) {
    log::warn("speech: could not speak \"", text, "\"");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = text;
  clip->sampleRate = sampleRate_;
  clip->channels = 1;
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace engine
