// The game's scene list. The first scene is the one a run starts in.
#pragma once
#include "engine/core/engine.h"

namespace content {

void registerScenes(engine::SceneCatalogue& catalogue);

// Does the CPU-only work of the named scene's build that its build would find
// kept (painting sprites, synthesising sounds, working out the ground), so a
// run may do it on another thread while its window opens. It must finish
// before the engine starts; a scene with nothing to prepare, or an unknown
// name, does nothing.
void prepareScene(const std::string& name);

}  // namespace content
