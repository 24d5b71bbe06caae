/*
 * Starts two tasks on their own threads in the constructor and joins both in finish(), which hands
 * over the store and the sound. Each task captures copies of the options it needs.
 */
#include "app/early_start.h"

#include "app/data_dir.h"
#include "content/scenes.h"
#include "engine/audio/audio.h"
#include "engine/gui/fonts.h"

namespace app {

EarlyStart::EarlyStart(const Options& options)
    : composeTableSkip_(!options.headless),
      opened_(std::async(std::launch::async,
                         [dataDir = options.dataDir, headless = options.headless] {
                           return OpenedEarly{engine::PrefsStore::open(prefsPath(resolveDataDir(dataDir))),
                                              std::make_unique<engine::Audio>(headless ? engine::AudioMode::Silent
                                                                                       : engine::AudioMode::Device)};
                         })),
      prepared_(std::async(std::launch::async, [scene = options.scene] {
        engine::gui_fonts::sharedAtlas();  // rasterised once a process
        content::prepareScene(scene);
      })) {}

EarlyStart::~EarlyStart() { finish(); }

OpenedEarly EarlyStart::finish() {
  // get() leaves a future invalid, so a later call, such as the destructor's after run() has
  // finished, skips both waits and returns an empty OpenedEarly.
  if (prepared_.valid()) prepared_.get();
  OpenedEarly opened = opened_.valid() ? opened_.get() : OpenedEarly{};
  composeTableSkip_.release();
  return opened;
}

}  // namespace app
