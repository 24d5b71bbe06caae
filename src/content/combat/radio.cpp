/*
 * Builds one object that pairs an audio source with CommandSounds and fills each of its callout
 * slots with a clip from content/sounds.
 */
#include "content/combat/radio.h"

#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/missions/command_sounds.h"

namespace content {

engine::GameObject& buildRadio(engine::Scene& scene) {
  engine::GameObject& radio = scene.createObject("Radio");
  radio.setTag("cva");
  // The source gets no clip here and must stay silent at creation; what it plays is decided later.
  radio.addComponent<engine::AudioSource>().playOnAwake = false;
  auto& voice = radio.addComponent<game::CommandSounds>();
  voice.TargtDestroyed = calloutTargetDestroyed();
  voice.MissionAccomplished = calloutMissionAccomplished();
  voice.MissionFail = calloutMissionFailed();
  voice.TargetEscaped = calloutTargetEscaped();
  voice.tensecRemaining = calloutTenSecondsLeft();
  voice.oneMinLeft = calloutOneMinuteLeft();
  voice.ThirtySecleft = calloutThirtySecondsLeft();
  voice.NiceShot = calloutNiceShot();
  voice.OnetrgtRemaining = calloutOneTargetRemaining();
  voice.ClearupMind = calloutClearYourMind();
  return radio;
}

}  // namespace content
