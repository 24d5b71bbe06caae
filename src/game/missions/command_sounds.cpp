/*
 * Plays radio callouts through one shared audio source, pays mission rewards, and pauses audio
 * while a dialog is enabled. Each callout passes its clip and a guard to one common method, which
 * decides whether it is heard. The source is looked up on awake, and callouts made without one are
 * silently dropped.
 */
#include "game/missions/command_sounds.h"

#include <array>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/missions/gui.h"
#include "game/shell/cash.h"

namespace game {

namespace {

constexpr std::array<std::pair<const char*, int>, 6> kMissionRewards{{
    {"Scene1d", 1500}, {"Scene2d", 3500}, {"Scene3d", 5000},
    {"Scene4d", 7500}, {"Scene5d", 10000}, {"Scene6d", 15000},
}};

}  // namespace

// Names must match exactly: "Scene3d" gives 5000, an unlisted name 0.
int CommandSounds::missionReward(const std::string& sceneName) {
  for (const auto& [scene, reward] : kMissionRewards)
    if (sceneName == scene) return reward;
  return 0;
}

CommandSounds* CommandSounds::find(const engine::Scene& scene) {
  engine::GameObject* radio = scene.findWithTag("cva");
  return radio ? radio->getComponent<CommandSounds>() : nullptr;
}

void CommandSounds::awake() {
  if (auto* source = gameObject().getComponent<engine::AudioSource>())
    source_ = source;
  else
    engine::log::warn("CommandSounds on \"", gameObject().name(), "\" has no audio source; the radio stays silent");
}

// A callout that finds the source busy is dropped, not queued. The guard matters only for clips
// that could otherwise start, and either mission flag is enough to stop them.
void CommandSounds::say(const engine::AudioClipPtr& clip, Guard guard) {
  engine::AudioSource* source = source_.get();
  if (!source) return;
  source->clip = clip;
  if (source->isPlaying()) return;
  if (guard == Guard::MissionOpen && (gui::MFail || gui::MComp)) return;
  source->play();
}

void CommandSounds::TargetDestroyed() { say(TargtDestroyed, Guard::None); }
void CommandSounds::NicShot() { say(NiceShot, Guard::None); }
void CommandSounds::OneTargetRemaining() { say(OnetrgtRemaining, Guard::None); }
void CommandSounds::targetEscapd() { say(TargetEscaped, Guard::None); }
void CommandSounds::MissionFailed() { say(MissionFail, Guard::None); }
void CommandSounds::OneMinuteletf() { say(oneMinLeft, Guard::MissionOpen); }
void CommandSounds::ThirtySecondsLeft() { say(ThirtySecleft, Guard::MissionOpen); }
void CommandSounds::TensecsRemaning() { say(tensecRemaining, Guard::MissionOpen); }
void CommandSounds::CleaUpMindd() { say(ClearupMind, Guard::MissionOpen); }

// Payment does not depend on the source, but each call in a listed scene pays, so call it once per
// finished mission.
void CommandSounds::MissionComplete() {
  say(MissionAccomplished, Guard::None);
  if (const int reward = missionReward(scene().name())) addCash(engine(), reward);
}

// The pause applies to the engine's whole audio subsystem, and onDisable must follow to lift it;
// without that subsystem both do nothing.
void DialogSounds::onEnable() {
  if (auto* audio = engine().subsystem<engine::Audio>()) audio->setPaused(true);
}

void DialogSounds::onDisable() {
  if (auto* audio = engine().subsystem<engine::Audio>()) audio->setPaused(false);
}

}  // namespace game
