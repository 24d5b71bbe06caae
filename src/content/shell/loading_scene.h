// The loading screen "mission2": the cockpit canopy, the briefing typed on its
// glass and the progress bar of the mission's background load.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kLoadingScene = "mission2";

void buildLoadingScreen(engine::Scene& scene);

}  // namespace content
