// Every sound a scene is built with follows the player's sound volume.
#pragma once

namespace engine {
class Scene;
}

namespace content {

// Call last when building a scene: a LevelSoundmanger scales every audio
// source built so far (engines, gear, afterburner, radio; on inactive
// aircraft too) by the stored "sound" when the scene starts. Launchers scale
// their own shots, and effects made later (explosions) take the volume
// when they go off, so neither is listed.
void followSoundVolume(engine::Scene& scene);

}  // namespace content
