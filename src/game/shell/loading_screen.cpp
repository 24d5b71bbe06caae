/*
 * Runs the way into a mission: a button stores the scene name, the canopy closes, and a timer
 * starts the background load whose progress update() shows on the bar. Until that load exists
 * asyncvar is null and the bar is left alone.
 */
#include "game/shell/loading_screen.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "game/shell/pref_keys.h"
#include "game/shell/scene_flow.h"
#include "game/shell/ui_sound.h"

namespace game {

void Mission::LoadLevel(const std::string& name) {
  playUiClip(*this, ButtonClick);
  if (auto* prefs = engine().subsystem<engine::PrefsStore>()) prefs->setString(keys::kLevel, name);
  engine().loadScene("mission2");
}

void Mission::canopyDown() {
  if (chk) return;
  playUiClip(*this, ButtonClick);
  playUiClip(*this, CanopyDownSound);
  if (engine::Animator* canopy = Canopy.get()) canopy->setInteger("CockpitDown", 1);
  // The timer calls the virtual Load(), so in Mission2 it meets the chk1 guard; whichever of the
  // briefing and the canopy comes second does nothing.
  schedule("Load", loadDelay(), [this] { Load(); });
  chk = true;
}

void Mission::Load() { startLoad(); }

void Mission::startLoad() {
  const auto* prefs = engine().subsystem<engine::PrefsStore>();
  const std::string level = prefs ? prefs->getString(keys::kLevel, "") : "";
  asyncvar = engine().loadSceneAsync(level);
  if (asyncvar) return;
  engine::log::warn("loading screen: stored level ", engine::log::quoted(level),
                    " names no scene; back to the level select");
  engine().loadScene("Missions");
}

void Mission::update() { showLoadProgress(bar, asyncvar.get()); }

void Mission2::Load() {
  if (chk1) return;
  startLoad();
  chk1 = true;
}

}  // namespace game
