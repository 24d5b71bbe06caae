// The menus' click: a UI clip played where the main camera is, at the stored
// "sound" volume. Shared by every screen of the shell and the hangar.
#pragma once
#include "engine/audio/audio_clip.h"

namespace engine {
class Component;
}

namespace game {

// Plays clip at the scene's main camera (the origin without one) at volume
// "sound". Nothing happens without a clip or without audio.
void playUiClip(const engine::Component& from, const engine::AudioClipPtr& clip);

}  // namespace game
