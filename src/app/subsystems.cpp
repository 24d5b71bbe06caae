#include "app/subsystems.h"

#include "app/data_dir.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"

namespace app {

// One line per subsystem.
void addSubsystems(engine::Engine& engine, bool withGl, const Options& options) {
  engine.addSubsystem<engine::Audio>(options.headless ? engine::AudioMode::Silent : engine::AudioMode::Device);
  engine.addSubsystem<engine::Physics>();
  engine.addSubsystem<kit::TouchDispatcher>();
  engine.addSubsystem<kit::TiltCalibrator>(engine);
  engine.adoptSubsystem(engine::PrefsStore::open(prefsPath(resolveDataDir(options.dataDir))));
  engine.addSubsystem<engine::RenderSystem>(withGl);
  engine.addSubsystem<engine::UiSystem>();
  engine.addSubsystem<engine::Gui>(withGl);
}

void setInBackground(engine::Engine& engine, bool inBackground) {
  engine::log::info(inBackground ? "Gone to the background: sound paused" : "Back from the background");
  if (auto* audio = engine.subsystem<engine::Audio>()) audio->setSuspended(inBackground);
}

}  // namespace app
