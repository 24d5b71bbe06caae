// What both fire controllers share: the player's gun ("gunl") and missile
// ("missilel") launchers, the missile stock "Missiles" added at start and kept
// in step with the missiles fired, the two percentage counters, the
// low-missile icons, the out-of-missiles panel, and the rules that stop the
// triggers (pause, no enemy jet left). FireController (first campaign: one
// trigger and a weapon switch) and FireController1 (second campaign: a
// trigger per weapon) add their buttons.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}
namespace kit {
class ProjectileLauncher;
}

namespace game {

class FireControls : public engine::Component {
 public:
  engine::Ref<kit::ProjectileLauncher> wp;
  bool chk = false;  // trigger held: fire every frame
  engine::Ref<engine::Text> bulletCounter;   // gun ammunition, percent
  engine::Ref<engine::Text> MissileCounter;  // missile ammunition, percent
  float temp = 0.0f;   // the gun's ammunition at start: 100 percent
  float temp2 = 0.0f;  // the missile launcher's at start, stock included: 100 percent
  bool chk2 = false;   // the low-missile step has run
  // HUD missile icons; each has an animator with the bool "blink".
  engine::Ref<engine::GameObject> leftmissile;
  engine::Ref<engine::GameObject> Rightmissile;
  double t = 0.0;  // game time of the last missile-stock step
  engine::Ref<engine::GameObject> topBar;  // hidden while the panel is up
  bool chk3 = false;                       // the panel is shown or scheduled
  engine::Ref<engine::GameObject> MissileBundle;  // the out-of-missiles panel

  // Pauses the game under the out-of-missiles panel (not without a panel).
  void showMissileBundle();
  // The panel's close button (and the mission's back key): the missile
  // launcher is reloaded from the stock and the game resumes.
  virtual void closeMissileBundle();

  // The gun's and the missiles' percentage of what they started with (0 when
  // they started empty or are gone).
  float gunPercent() const;
  float missilePercent() const;

 protected:
  virtual kit::ProjectileLauncher* gunLauncher() const = 0;
  virtual kit::ProjectileLauncher* missileLauncher() const = 0;

  // Finds the launchers by their tags (warning once for each that is missing).
  static engine::Ref<kit::ProjectileLauncher> launcherTagged(engine::Scene& scene, const char* tag);
  // Adds the stock to the missile launcher and takes the 100 percents.
  void takeStartCounts();
  bool playerExists() const;
  // No enemy jet left: the triggers stop, except the main one in "Scene6".
  bool noEnemyJetLeft() const;
  bool keepsFiringWithoutEnemies() const;
  bool paused() const;
  // Shoots; for the missile launcher also schedules the panel once it is empty
  // and takes a missile from the stock once per fire interval while some remain.
  void shootWith(kit::ProjectileLauncher& launcher);
  // The counters, then once at 20 percent the low-missile step (with the
  // icons' blink when asked), and at 0 percent the icons go.
  void showCounts(bool blink);
};

}  // namespace game
