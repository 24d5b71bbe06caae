// The mission's radio voice, on the object tagged "cva" with the one audio
// source every callout shares. A callout never cuts into another one still
// on the air, and the time warnings and the miss line stay silent once the
// first campaign's mission flags say it was won or lost.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace game {

class CommandSounds : public engine::Component {
 public:
  engine::AudioClipPtr TargtDestroyed;
  engine::AudioClipPtr MissionAccomplished;
  engine::AudioClipPtr MissionFail;
  engine::AudioClipPtr TargetEscaped;
  engine::AudioClipPtr tensecRemaining;
  engine::AudioClipPtr oneMinLeft;
  engine::AudioClipPtr ThirtySecleft;
  engine::AudioClipPtr NiceShot;
  engine::AudioClipPtr OnetrgtRemaining;
  engine::AudioClipPtr ClearupMind;

  // The second campaign's reward for finishing a mission, by scene name; 0
  // for any other scene.
  static int missionReward(const std::string& sceneName);

  // The radio of the scene: the component on the object tagged "cva", or null.
  static CommandSounds* find(const engine::Scene& scene);

  virtual void TargetDestroyed();
  virtual void NicShot();
  virtual void OneTargetRemaining();
  virtual void targetEscapd();
  // Also pays the mission reward, whether or not the clip could start.
  virtual void MissionComplete();
  virtual void MissionFailed();
  virtual void OneMinuteletf();
  virtual void ThirtySecondsLeft();
  virtual void TensecsRemaning();
  virtual void CleaUpMindd();

 protected:
  void awake() override;

 private:
  enum class Guard { None, MissionOpen };
  void say(const engine::AudioClipPtr& clip, Guard guard);

  engine::Ref<engine::AudioSource> source_;
};

// Silences every game sound while its object (a dialog panel) is shown.
class DialogSounds : public engine::Component {
 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
