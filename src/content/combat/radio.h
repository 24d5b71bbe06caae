// The radio of a fight: the object tagged "cva" with the one audio source
// every callout shares and CommandSounds holding all ten callouts.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

engine::GameObject& buildRadio(engine::Scene& scene);

}  // namespace content
