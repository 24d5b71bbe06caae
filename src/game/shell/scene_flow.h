// The opening scenes and the small scene-load utilities: the title with its
// progress bar (Splash), the timed jumps (Loader, SceneLoader) and the
// reload of the current scene (reload, Reset).
#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

// Sets the horizontal scale of bar to 2 x the load's progress, the other two
// components unchanged.
void showLoadProgress(const engine::Ref<engine::GameObject>& bar, const engine::AsyncSceneLoad* load);

// The title: 3.5 s after it starts, "menu2" loads in the background while
// the bar grows.
class Splash : public engine::Component {
 public:
  std::shared_ptr<engine::AsyncSceneLoad> asyncvar;
  engine::Ref<engine::GameObject> bar;

  void MenuLoad();

 protected:
  void start() override;
  void update() override;
};

// A plainer opening: "menu2" 4 s after the scene starts, at once.
class Loader : public engine::Component {
 protected:
  void start() override;
};

// Loads SceneName lodTimer seconds after the scene starts.
class SceneLoader : public engine::Component {
 public:
  float lodTimer = 0.0f;
  std::string SceneName;

 protected:
  void start() override;
};

// The current scene again, by its place in the scene list.
class reload : public engine::Component {
 public:
  void reloadScene();
};

// A "reset" button near the top left of the screen that reloads the scene.
class Reset : public engine::Component {
 protected:
  void onGUI() override;
};

}  // namespace game
