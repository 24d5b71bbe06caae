// The loading screen "mission2": the canopy closes, then the mission named by
// the stored "level" loads in the background behind a progress bar. Every
// route into a mission stores "level" first and then loads "mission2".
#pragma once
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"

namespace engine {
class Animator;
class GameObject;
}

namespace game {

class Mission : public engine::Component {
 public:
  engine::Ref<engine::Animator> Canopy;  // "CockpitDown" = 1 closes it; may be absent
  bool chk = false;                      // the canopy is closed
  std::shared_ptr<engine::AsyncSceneLoad> asyncvar;
  engine::Ref<engine::GameObject> bar;
  engine::AudioClipPtr ButtonClick;
  engine::AudioClipPtr CanopyDownSound;

  // A mission button: store name under "level", then load "mission2".
  void LoadLevel(const std::string& name);
  // Closes the canopy once and loads the mission after the delay.
  void canopyDown();
  // Starts the background load of the stored "level". A "level" that names no
  // scene is logged and the player goes back to the level select instead of
  // waiting on a closed canopy forever.
  virtual void Load();

 protected:
  virtual float loadDelay() const { return 5.0f; }
  void update() override;
  void startLoad();
};

// The briefing's loading screen: the load starts 2.5 s after the canopy
// closes, and only once although both the briefing and the canopy ask.
class Mission2 : public Mission {
 public:
  bool chk1 = false;  // the load has been started

  void Load() override;

 protected:
  float loadDelay() const override { return 2.5f; }
  void awake() override { chk1 = false; }
};

}  // namespace game
