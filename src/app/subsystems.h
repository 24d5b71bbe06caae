// The engine modules of a run, added after the window and its GL context exist
// and before the first scene loads.
#pragma once
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/audio/audio.h"
#include "engine/prefs/prefs_store.h"

namespace app {

// What a run may open before its engine exists (EarlyStart).
struct OpenedEarly {
  std::unique_ptr<engine::PrefsStore> prefs;
  std::unique_ptr<engine::Audio> audio;
};

// withGl: a GL context is current and rendering subsystems may draw. What
// was opened early is taken; the rest is opened here, from the options.
void addSubsystems(engine::Engine& engine, bool withGl, const Options& options, OpenedEarly early = {});

// The app went to the background (true) or came back (false), e.g. the phone
// switched apps: game audio holds and resumes here, apart from the game's own pause.
void setInBackground(engine::Engine& engine, bool inBackground);

}  // namespace app
