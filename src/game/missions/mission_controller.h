// What both mission controllers share: the outcome panels and the pause menu,
// the guided-missile button, the read-outs and missile lamps, the buttons that
// leave a mission, and the order of the per-frame rules (completion is tested
// before failure, so a frame that meets both ends as a win). `gui` (first
// campaign) and `gui1` (second campaign) in gui.h fill in where they differ.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace kit {
class ProjectileLauncher;
}

namespace game {

class FireControls;
class Timer;

constexpr float kGuidedMissileGate = 1.5f;  // seconds between accepted guided-missile presses

class MissionController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MC;  // mission-complete panel
  engine::Ref<engine::GameObject> MF;  // mission-failed panel
  engine::Ref<engine::Text> failedNote;  // the panel's line saying why, when there is one
  engine::Ref<engine::Text> speedText;
  engine::Ref<engine::Text> AltitudeText;
  engine::Ref<engine::GameObject> Altmeter;    // hidden in the cockpit view
  engine::Ref<engine::GameObject> Speedmeter;  // hidden in the cockpit view
  engine::Ref<engine::Image> Lmissile;
  engine::Ref<engine::Image> Rmissile;
  engine::Ref<engine::GameObject> PauseMenu;
  engine::Ref<engine::GameObject> TopBar;  // hidden while any panel is open
  bool flag = false;                      // the outcome is decided
  engine::Ref<kit::ProjectileLauncher> GuidedMissile;  // found by the tag "guided"
  engine::Ref<engine::Button> GuidedFire;              // dimmed with no guided missile left
  engine::Ref<engine::Button> GuidedFireFiller;        // its image shows while guided missiles remain
  engine::Ref<engine::GameObject> GMissileBundle;      // guided-missile resupply panel
  engine::Ref<engine::GameObject> MissileBundle;       // missile resupply panel (tested only)
  engine::Ref<engine::GameObject> BoosterBundle;       // boost resupply panel (tested only)
  engine::Ref<engine::Animator> Filler;                // the fire button's refill effect ("fill")
  float t = 0.0f;     // game time of the last accepted guided-missile press
  bool chk = false;   // the failure callouts are on their way
  bool chk2 = false;  // the one-target-remaining callout is on its way
  bool Pchk = false;  // the pause has stopped the clock; Escape may resume
  engine::Ref<engine::GameObject> finalCam;  // the completion camera
  engine::Ref<engine::GameObject> Crshr;     // the crosshair

  // Buttons.
  void pause();
  void unpause();
  void replay();
  void Menu();
  virtual void next() = 0;
  virtual void FireGMissile() = 0;
  void closeGMissileBundle();
  void FillAgain();
  void leftRole();
  void RightRole();
  void RoleStop();

  // Targets of the controller's own scheduled calls.
  void OneRemaining();
  void dialg();
  virtual void MFsound() = 0;
  void mediation();
  void timeStop();
  void disFiller();

 protected:
  struct Flags {
    bool& p;
    bool& MFail;
    bool& MComp;
  };
  explicit MissionController(Flags flags) : flags_(flags) {}

  // Start-up: the flags cleared, the guided-missile launcher loaded.
  void startMission(int guidedMissiles);
  // The per-frame rules, in their order.
  void runRules();

  // Where the twins differ.
  virtual bool announcesLastTarget(const std::string& sceneName) const = 0;
  virtual const char* completionTag() const = 0;
  virtual bool completionWaitsForBoostPanel() const = 0;
  virtual void showCompletion() = 0;
  // The mission number 1..6 whose progress a win stores, or 0 for none.
  virtual int missionNumber(const std::string& sceneName) const = 0;
  virtual void checkFailure() = 0;
  virtual std::string altitudeReadout(float height) const = 0;
  virtual std::string speedReadout() = 0;
  virtual void escapeFromBoostPanel() {}
  virtual bool pauseWaitsForBoostPanel() const = 0;

  bool active(const engine::Ref<engine::GameObject>& object) const;
  bool resupplyPanelOpen(bool withBoostPanel) const;
  engine::GameObject* player() const;
  Timer* timer() const;
  FireControls* fireControls() const;
  int storedGuidedMissiles() const;
  void storeGuidedMissiles(int count);
  void setGuidedFireAlpha(float alpha);
  void refill(float seconds);
  void leaveWith(const std::function<void()>& load);
  engine::Routine failureCalloutAfter(float realSeconds);
  // The failure panel's line: why the mission was lost.
  void sayWhyFailed(const char* why);

  Flags flags_;

 private:
  void storeWin(int mission);
  void updateReadouts();
  void updateMissileLamps();
  void handleEscape();
};

}  // namespace game
