// The part of a run's start that needs no window: the prefs file, the GUI's
// font atlas and the CPU-only work of the first scene's build. It runs on
// other threads while the window and its GL context open (about 0.1 s, mostly
// the GL driver loading), so the first frame comes that much sooner.
#pragma once
#include <future>
#include <memory>

#include "app/options.h"
#include "engine/prefs/prefs_store.h"

namespace app {

class EarlyStart {
 public:
  explicit EarlyStart(const Options& options);
  ~EarlyStart();  // waits for the threads
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // Waits for the work and hands over the opened prefs store; null after the
  // first call. Call it before the engine builds anything.
  std::unique_ptr<engine::PrefsStore> finish();

 private:
  // A new prefs file waits on the disk for most of its opening, so it has a
  // thread of its own beside the one that computes.
  std::future<std::unique_ptr<engine::PrefsStore>> prefs_;
  std::future<void> prepared_;
};

}  // namespace app
