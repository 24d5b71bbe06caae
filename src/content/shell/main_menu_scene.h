// The main menu "menu2" over a jet flying past, and the title that loads it.
#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kMainMenuScene = "menu2";
inline constexpr const char* kTitleScene = "title";

void buildMainMenu(engine::Scene& scene);
void buildTitle(engine::Scene& scene);

}  // namespace content
