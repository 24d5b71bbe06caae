// The part of a run's start that needs no window: the prefs file and the GUI's
// font atlas. It runs on a second thread while the window and its GL context
// open (about 0.1 s, mostly the GL driver loading), so the first frame comes
// that much sooner.
#pragma once
#include <future>
#include <memory>

#include "app/options.h"
#include "engine/prefs/prefs_store.h"

namespace app {

class EarlyStart {
 public:
  explicit EarlyStart(const Options& options);
  ~EarlyStart();  // waits for the thread
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // The opened prefs store, once the thread is done; null after the first call.
  std::unique_ptr<engine::PrefsStore> takePrefs();

 private:
  std::future<std::unique_ptr<engine::PrefsStore>> prefs_;
};

}  // namespace app
