// The engine modules of a run, added after the window and its GL context exist
// and before the first scene loads.
#pragma once
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs_store.h"

namespace app {

// withGl: a GL context is current and rendering subsystems may draw. The
// prefs store is the run's, already open; without one the options' is opened.
void addSubsystems(engine::Engine& engine, bool withGl, const Options& options,
                   std::unique_ptr<engine::PrefsStore> prefs = nullptr);

// The app went to the background (true) or came back (false), e.g. the phone
// switched apps: game audio holds and resumes here, apart from the game's own pause.
void setInBackground(engine::Engine& engine, bool inBackground);

}  // namespace app
