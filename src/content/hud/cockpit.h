// The cockpit interior seen from the pilot's eye: instrument panel with three
// glowing displays under a glare shield, the windscreen frame, and a head-up
// display glass with its sight. Built in the cockpit camera's own space
// (x right, y up, z ahead), as a child of it.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

engine::GameObject& buildCockpit(engine::Scene& scene, engine::GameObject& cockpitCamera);

}  // namespace content
