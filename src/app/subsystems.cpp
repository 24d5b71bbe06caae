/*
 * Fills an engine with its modules and picks the run's anti-aliasing level. Modules opened early
 * are moved in, and the others are created from the options. The preferences store goes in before
 * the renderer, because the sample count may come from it as soon as the renderer exists. A later
 * switch to or from the background reaches the audio module by looking it up in the same engine.
 */
#include "app/subsystems.h"

#include "app/data_dir.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/shell/pref_keys.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"

namespace app {
namespace {

// Anti-aliasing: --msaa for this run, else the stored setting, else 4x where a
// GPU draws and none under software rendering, which pays for every sample
// on the CPU.
int msaaSamples(const engine::RenderSystem& render, const engine::PrefsStore* prefs, const Options& options) {
  if (options.msaa) return *options.msaa;
  // Without a store, or when the -1 fallback comes back, the range test below fails and the
  // default applies.
  const int stored = prefs ? prefs->getInt(game::keys::kMsaa, -1) : -1;
  if (stored >= 0 && stored <= kMostMsaaSamples) return stored;
  // Warn only if the key exists, so a run that never stored the setting stays quiet.
  if (prefs && prefs->hasKey(game::keys::kMsaa))
    engine::log::warn("prefs: '", game::keys::kMsaa, "' is not a whole number of samples from 0 to ",
                      kMostMsaaSamples, "; using the default");
  return render.drawsInSoftware() ? 0 : 4;
}

}  // namespace

// One line per subsystem.
void addSubsystems(engine::Engine& engine, bool withGl, const Options& options, OpenedEarly early) {
  engine.adoptSubsystem(early.audio ? std::move(early.audio)
                                    : std::make_unique<engine::Audio>(options.headless ? engine::AudioMode::Silent
                                                                                       : engine::AudioMode::Device));
  engine.addSubsystem<engine::Physics>();
  engine.addSubsystem<kit::TouchDispatcher>();
  engine.addSubsystem<kit::TiltCalibrator>(engine);
  engine.adoptSubsystem(early.prefs ? std::move(early.prefs)
                                    : engine::PrefsStore::open(prefsPath(resolveDataDir(options.dataDir))));
  auto& render = engine.addSubsystem<engine::RenderSystem>(withGl);
  // Needs the store added above, and the renderer itself to tell whether it draws in software.
  render.setMsaaSamples(msaaSamples(render, engine.subsystem<engine::PrefsStore>(), options));
  engine.addSubsystem<engine::UiSystem>();
  auto& gui = engine.addSubsystem<engine::Gui>(withGl);
  if (!withGl) gui.setDrawListsWithoutGl(false);  // headless: nothing would read them
}

void setInBackground(engine::Engine& engine, bool inBackground) {
  engine::log::info(inBackground ? "Gone to the background: sound paused" : "Back from the background");
  // An engine without an audio module is left alone.
  if (auto* audio = engine.subsystem<engine::Audio>()) audio->setSuspended(inBackground);
}

}  // namespace app
