// The afterburner boost. Charges come from the stored "boosts" stock; each
// lasts a set time, a released press keeps its remainder for the next one,
// and a spent charge is taken from the stock and the next one loaded at once.
// Pressing with no charge left pauses the game on the out-of-boosts panel.
// `Booster` (first campaign) pushes the jet forward inside its carrier's box;
// `Booster1` (second campaign) raises the free-flight airspeed. Either lights
// the afterburner in the player's exhaust while it boosts.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace kit {
class MotionBlurEffect;
}

namespace game {

class BoosterBase : public engine::Component {
 public:
  float BoostTime = 5.0f;      // seconds left in the loaded charge when the next press starts
  float elapsed = 0.0f;        // seconds since the press started
  float t = 0.0f;              // game time the press (or the loaded charge) started
  float RemainingTime = 0.0f;  // seconds left in the loaded charge
  bool boost = false;          // held and boosting
  engine::Ref<engine::GameObject> Player;
  int Forwarddeviation = 40;   // forward surge distance (first campaign)
  int forwardLimit = 30;       // local forward position the surge stops at (first campaign)
  engine::Ref<engine::Image> BoosterImage;  // the gauge: fill = RemainingTime / tt
  float tt = 0.0f;             // a full charge
  engine::Ref<kit::MotionBlurEffect> mb1;
  int BoosterCount = 0;        // charges left
  engine::Ref<engine::GameObject> BoosterBundle;  // the out-of-boosts panel
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::AudioSource> BoosterSound;  // on while the button is held with charges left

  void BoostStart();
  void BoostStop();
  void showBoosterBundle();
  void HideBoosterBundle();

 protected:
  void start() override;
  void update() override;

  // What a boosting frame does to the jet, and what a frame without boost does.
  virtual void surge(float dt) = 0;
  virtual void coast(float dt) = 0;
  virtual void blurOn(float dt);
  // The charge the panel's close loads when the stock has charges again.
  virtual void reloadAfterPanel();

  void setGauge(float fill);
  // The stored stock; a negative one counts as none.
  int storedBoosts() const;
};

class Booster : public BoosterBase {
 protected:
  void start() override;
  void surge(float dt) override;
  void coast(float dt) override;
};

class Booster1 : public BoosterBase {
 protected:
  void surge(float dt) override;
  void coast(float dt) override;
  void blurOn(float dt) override;
  void reloadAfterPanel() override;
};

}  // namespace game
