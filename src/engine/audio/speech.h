// Text to speech through the system's eSpeak NG library. The library is loaded
// at run time, so a machine without it still runs the game: speech is then
// unavailable, one warning says so, and speak() returns null.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

struct SpeechVoice {
  std::string name = "en-us";  // an eSpeak voice, optionally "+variant" ("en-us+m3")
  int wordsPerMinute = 175;
  int pitch = 50;              // 0..100
  int pitchRange = 50;         // 0..100: how much the pitch moves over a line
};

class SpeechSynth {
 public:
  // library: the shared object to load; tests name a missing one.
  explicit SpeechSynth(std::string library = "libespeak-ng.so.1");
  ~SpeechSynth();
  SpeechSynth(const SpeechSynth&) = delete;
  SpeechSynth& operator=(const SpeechSynth&) = delete;

  // Loads and starts the synthesiser on the first call.
  bool available();
  // The spoken text as a mono clip at the synthesiser's own rate, or null.
  AudioClipPtr speak(const std::string& text, const SpeechVoice& voice = {});

  // The process's synthesiser (eSpeak keeps global state: use this one).
  static SpeechSynth& shared();

 private:
  struct Library;
  bool load();

  std::string libraryName_;
  std::mutex mutex_;
  bool tried_ = false;
  std::unique_ptr<Library> lib_;
  int sampleRate_ = 0;
};

}  // namespace engine
