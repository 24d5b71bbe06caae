// The game's sound set, synthesised on first use and shared from then on.
// Every function returns the same clip on every call. Loops (engine, afterburner,
// warning, music) run into their own start without a seam.
#pragma once
#include "engine/audio/audio_clip.h"

namespace content {

enum class SoundId {
  JetEngine,         // loop: turbine whine over the roar; pitch follows the throttle
  Afterburner,       // loop: deep roar with crackle
  GunShot,
  GunBurst,
  MissileLaunch,
  Explosion,
  UiClick,
  CanopyClose,
  LandingGearMotor,
  TyreScreech,
  TypingClick,
  WarningBeep,       // loop: a two-tone alarm with a pause
  MenuMusic,         // loop: four bars, stereo
  BulletHit,         // a round striking metal: a crack and a short ring
  SmallExplosion,    // a shell or round bursting: a sharp pop with a little rumble
  FlakCannon,        // the anti-aircraft gun: a heavy, booming shot
  // Radio callouts: the command's voice from the speech synthesiser, through a radio.
  CalloutTargetDestroyed,
  CalloutNiceShot,
  CalloutOneTargetRemaining,
  CalloutTargetEscaped,
  CalloutMissionAccomplished,
  CalloutMissionFailed,
  CalloutOneMinuteLeft,
  CalloutThirtySecondsLeft,
  CalloutTenSecondsLeft,
  CalloutClearYourMind,
  Count
};

// The shared clip (built on the first call).
engine::AudioClipPtr sound(SoundId id);
// A fresh clip, not cached (tools and benchmarks).
engine::AudioClipPtr buildSound(SoundId id);
const char* soundName(SoundId id);
// How many of the shared clips this process has built so far.
int builtSoundCount();
inline constexpr int kSoundCount = static_cast<int>(SoundId::Count);

inline engine::AudioClipPtr jetEngineLoop() { return sound(SoundId::JetEngine); }
inline engine::AudioClipPtr afterburnerLoop() { return sound(SoundId::Afterburner); }
inline engine::AudioClipPtr gunShot() { return sound(SoundId::GunShot); }
inline engine::AudioClipPtr gunBurst() { return sound(SoundId::GunBurst); }
inline engine::AudioClipPtr missileLaunch() { return sound(SoundId::MissileLaunch); }
inline engine::AudioClipPtr explosion() { return sound(SoundId::Explosion); }
inline engine::AudioClipPtr uiClick() { return sound(SoundId::UiClick); }
inline engine::AudioClipPtr canopyClose() { return sound(SoundId::CanopyClose); }
inline engine::AudioClipPtr landingGearMotor() { return sound(SoundId::LandingGearMotor); }
inline engine::AudioClipPtr tyreScreech() { return sound(SoundId::TyreScreech); }
inline engine::AudioClipPtr typingClick() { return sound(SoundId::TypingClick); }
inline engine::AudioClipPtr warningBeep() { return sound(SoundId::WarningBeep); }
inline engine::AudioClipPtr menuMusic() { return sound(SoundId::MenuMusic); }
inline engine::AudioClipPtr bulletHit() { return sound(SoundId::BulletHit); }
inline engine::AudioClipPtr smallExplosion() { return sound(SoundId::SmallExplosion); }
inline engine::AudioClipPtr flakCannon() { return sound(SoundId::FlakCannon); }

inline engine::AudioClipPtr calloutTargetDestroyed() { return sound(SoundId::CalloutTargetDestroyed); }
inline engine::AudioClipPtr calloutNiceShot() { return sound(SoundId::CalloutNiceShot); }
inline engine::AudioClipPtr calloutOneTargetRemaining() { return sound(SoundId::CalloutOneTargetRemaining); }
inline engine::AudioClipPtr calloutTargetEscaped() { return sound(SoundId::CalloutTargetEscaped); }
inline engine::AudioClipPtr calloutMissionAccomplished() { return sound(SoundId::CalloutMissionAccomplished); }
inline engine::AudioClipPtr calloutMissionFailed() { return sound(SoundId::CalloutMissionFailed); }
inline engine::AudioClipPtr calloutOneMinuteLeft() { return sound(SoundId::CalloutOneMinuteLeft); }
inline engine::AudioClipPtr calloutThirtySecondsLeft() { return sound(SoundId::CalloutThirtySecondsLeft); }
inline engine::AudioClipPtr calloutTenSecondsLeft() { return sound(SoundId::CalloutTenSecondsLeft); }
inline engine::AudioClipPtr calloutClearYourMind() { return sound(SoundId::CalloutClearYourMind); }

}  // namespace content
