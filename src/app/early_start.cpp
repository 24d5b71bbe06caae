#include "app/early_start.h"

#include "app/data_dir.h"
#include "engine/gui/fonts.h"

namespace app {

EarlyStart::EarlyStart(const Options& options)
    : prefs_(std::async(std::launch::async, [dataDir = options.dataDir] {
        engine::gui_fonts::sharedAtlas();  // rasterised once a process
        // A new prefs file waits on the disk for most of its opening.
        return engine::PrefsStore::open(prefsPath(resolveDataDir(dataDir)));
      })) {}

EarlyStart::~EarlyStart() {
  if (prefs_.valid()) prefs_.wait();
}

std::unique_ptr<engine::PrefsStore> EarlyStart::takePrefs() { return prefs_.valid() ? prefs_.get() : nullptr; }

}  // namespace app
