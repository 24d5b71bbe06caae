// Where a player would tap an on-screen control: the centre of the named UI
// element, found the way a player finds it on the screen. Scripted clicks and
// the autopilot press controls through this, so a moved or hidden control
// fails the same way for both.
#pragma once
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Scene;

// The screen point (pixels, bottom left) at the centre of the first object of
// that name that is shown: active, below an enabled canvas, carrying an
// enabled graphic or pointer handler, with a rectangle whose centre lies on
// the screen. nullopt when no such object is shown now.
std::optional<glm::vec2> controlPoint(Scene& scene, std::string_view name);

}  // namespace engine
