/*
 * Changes scenes after a delay or on a button press, and shows a background load as the width of a
 * bar.
 */
#include "game/shell/scene_flow.h"

#include "engine/core/game_object.h"
#include "engine/gui/gui_calls.h"

namespace game {

void showLoadProgress(const engine::Ref<engine::GameObject>& bar, const engine::AsyncSceneLoad* load) {
  engine::GameObject* b = bar.get();
  // A null load is normal here: Splash calls this on every update, but its load begins only after
  // 3.5 s.
  if (!b || !load) return;
  glm::vec3 scale = b->transform().localScale();
  scale.x = 2.0f * load->progress();
  b->transform().setLocalScale(scale);
}

void Splash::start() {
  schedule("MenuLoad", 3.5f, [this] { MenuLoad(); });
}

void Splash::MenuLoad() { asyncvar = engine().loadSceneAsync("menu2"); }

void Splash::update() { showLoadProgress(bar, asyncvar.get()); }

void Loader::start() {
  schedule("lod", 4.0f, [this] { engine().loadScene("menu2"); });
}

void SceneLoader::start() {
  schedule("lodScene", lodTimer, [this] { engine().loadScene(SceneName); });
}

void reload::reloadScene() { engine().reloadScene(); }

void Reset::onGUI() {
  const auto w = static_cast<float>(engine().platform().screenWidth());
  const auto h = static_cast<float>(engine().platform().screenHeight());
  // The button scales with the screen: at 1000 x 500 it sits at (150, 20) and measures 100 x 75.
  if (engine::gui::button({0.15f * w, 0.04f * h, 0.1f * w, 0.15f * h}, "reset")) engine().reloadScene();
}

}  // namespace game
