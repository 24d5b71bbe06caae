// The game's scene list. The first scene is the one a run starts in.
#pragma once
#include "engine/core/engine.h"

namespace content {

void registerScenes(engine::SceneCatalogue& catalogue);

}  // namespace content
