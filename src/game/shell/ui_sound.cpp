#include "game/shell/ui_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "game/shell/pref_keys.h"

namespace game {

float storedVolume(const engine::Engine& engine, const char* key) {
  const auto* prefs = engine.subsystem<engine::PrefsStore>();
  const float v = prefs ? prefs->getFloat(key, 0.0f) : 0.0f;
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void playUiClip(const engine::Component& from, const engine::AudioClipPtr& clip) {
  auto* audio = from.engine().subsystem<engine::Audio>();
  if (!clip || !audio) return;
  const engine::Camera* cam = engine::Camera::main(from.scene());
  const glm::vec3 at = cam ? cam->transform().position() : glm::vec3(0.0f);
  audio->playClipAtPoint(clip, at, storedVolume(from.engine(), keys::kSound));
}

}  // namespace game
