// The part of a run's start that needs no window: the prefs file, the sound
// device, the GUI's font atlas and the CPU-only work of the first scene's
// build. It runs on other threads while the window and its GL context open
// (about 0.1 s, mostly the GL driver loading), so the first frame comes that
// much sooner.
#pragma once
#include <future>
#include <memory>

#include "app/options.h"
#include "app/subsystems.h"
#include "engine/platform/sdl_window.h"

namespace app {

class EarlyStart {
 public:
  explicit EarlyStart(const Options& options);
  ~EarlyStart();  // waits for the threads
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // Waits for the work and hands over the opened prefs store and sound; empty
  // after the first call. Call it after the window has opened and before the
  // engine builds anything.
  OpenedEarly finish();

 private:
  // Set before the threads start and released once they are joined: the
  // window opens meanwhile.
  engine::ComposeTableSkip composeTableSkip_;
  // A new prefs file waits on the disk for most of its opening, so it and the
  // sound device have a thread of their own beside the one that computes.
  std::future<OpenedEarly> opened_;
  std::future<void> prepared_;
};

}  // namespace app
