// A scene that shows every engine feature at once: terrain under a sky with
// haze, a formation of procedural jets trailing exhaust and smoke, a 3D sign,
// a HUD with each kind of UI element, an immediate-mode GUI panel and a looping
// engine sound. Used to look at the engine and to time a full frame.
#pragma once
#include "engine/core/scene.h"

namespace content {

inline constexpr const char* kSandboxScene = "sandbox";

void buildSandbox(engine::Scene& scene);

}  // namespace content
