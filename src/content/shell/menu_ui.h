// What every menu screen is built from: a camera that clears to the menus'
// colour, a canvas that scales from a 16:9 window to a 20:9 phone, buttons
// and labels in one look.
#pragma once
#include <functional>
#include <string>

#include "content/hud/hud_builders.h"

namespace engine {
class GameObject;
class Scene;
}

namespace content::menu {

inline const glm::vec4 kInk{0.94f, 0.96f, 1.0f, 1.0f};
inline const glm::vec4 kAccent{1.0f, 0.78f, 0.30f, 1.0f};
inline const glm::vec4 kButton{0.16f, 0.36f, 0.56f, 0.95f};
inline const glm::vec4 kCard{0.06f, 0.09f, 0.14f, 0.88f};

// The scene's main camera, cleared to a dusk blue.
engine::GameObject& camera(engine::Scene& scene);
// A canvas over the whole screen (reference 1280x720, matching the height so
// a wider phone gains room at the sides instead of losing it at the top).
engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
engine::Text& label(engine::Scene& scene, engine::GameObject& parent, const std::string& text, int size,
                    const glm::vec4& colour = kInk, engine::TextAlign align = engine::TextAlign::MiddleCenter);
// A rounded button; onClick runs when it is tapped.
engine::GameObject& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                           const std::string& text, const UiPlacement& at, std::function<void()> onClick,
                           const glm::vec4& colour = kButton);
// A rounded card behind a group of controls.
engine::GameObject& card(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const UiPlacement& at);

}  // namespace content::menu
