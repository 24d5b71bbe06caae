#include "app/early_start.h"

#include "app/data_dir.h"
#include "content/scenes.h"
#include "engine/gui/fonts.h"

namespace app {

EarlyStart::EarlyStart(const Options& options)
    : prefs_(std::async(std::launch::async,
                        [dataDir = options.dataDir] { return engine::PrefsStore::open(prefsPath(resolveDataDir(dataDir))); })),
      prepared_(std::async(std::launch::async, [scene = options.scene] {
        engine::gui_fonts::sharedAtlas();  // rasterised once a process
        content::prepareScene(scene);
      })) {}

EarlyStart::~EarlyStart() { finish(); }

std::unique_ptr<engine::PrefsStore> EarlyStart::finish() {
  if (prepared_.valid()) prepared_.get();
  return prefs_.valid() ? prefs_.get() : nullptr;
}

}  // namespace app
