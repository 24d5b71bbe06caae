/*
 * Plays a menu clip as a positioned sound at the main camera, asking for the camera and the volume
 * at each call, so the next click follows a change in either.
 */
#include "game/shell/ui_sound.h"

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "kit/sound_volume.h"

namespace game {

void playUiClip(const engine::Component& from, const engine::AudioClipPtr& clip) {
  auto* audio = from.engine().subsystem<engine::Audio>();
  if (!clip || !audio) return;
  const engine::Camera* cam = engine::Camera::main(from.scene());
  const glm::vec3 at = cam ? cam->transform().position() : glm::vec3(0.0f);
  audio->playClipAtPoint(clip, at, kit::soundVolume(from.engine()));
}

}  // namespace game
