// The level select "Missions": the first campaign's six missions as a list,
// the second campaign's five as markers on a map.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kLevelSelectScene = "Missions";

void buildLevelSelect(engine::Scene& scene);

}  // namespace content
