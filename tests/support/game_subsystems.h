// The subsystems a game scene runs with, headless and without GL: what the
// content tests give their engine before they load a scene.
#pragma once
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/gui/gui.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "kit/tilt_calibrator.h"
#include "kit/touch_dispatcher.h"

namespace testing_support {

// Adds them in the game's order; the saves are an in-memory store, returned.
inline engine::PrefsStore& addGameSubsystems(engine::Engine& eng) {
  eng.addSubsystem<engine::Audio>(engine::AudioMode::Silent);
  eng.addSubsystem<engine::Physics>();
  eng.addSubsystem<kit::TouchDispatcher>();
  eng.addSubsystem<kit::TiltCalibrator>(eng);
  engine::PrefsStore& prefs = eng.adoptSubsystem(engine::PrefsStore::open(":memory:"));
  eng.addSubsystem<engine::RenderSystem>(false);
  eng.addSubsystem<engine::UiSystem>();
  eng.addSubsystem<engine::Gui>(false);
  return prefs;
}

}  // namespace testing_support
