/*
 * Runs the afterburner as a stock of timed charges and moves the jet while one burns. BoostStart
 * and BoostStop only record the press; update does the work each frame, deriving RemainingTime
 * from the press time, calling surge and blurOn while boosting, and coast once the button is up.
 * Stored stock, BoosterCount and the timing fields are shared by all of these. With nothing left,
 * a press stops game time under the panel, and HideBoosterBundle must be called to start it again.
 * The two subclasses supply the effect on the jet.
 */
#include "game/aircraft/booster.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/aircraft/jet_controller.h"
#include "game/missions/gui.h"
#include "game/shell/cash.h"
#include "game/shell/pref_keys.h"
#include "kit/motion_blur_effect.h"

namespace game {

namespace {

constexpr int kFirstRunBoosts = 4;
constexpr float kPanelChargeSeconds = 5.0f;

void setBlur(const engine::Ref<kit::MotionBlurEffect>& effect, float amount) {
  if (kit::MotionBlurEffect* blur = effect.get()) blur->blurAmount = amount;
}

}  // namespace

int BoosterBase::storedBoosts() const { return storedStock(engine(), keys::kBoosts); }

void BoosterBase::setGauge(float fill) {
  // Ratios outside 0 to 1 are clamped, and a NaN or infinite one shows an empty gauge, since clamp
  // would pass NaN through.
  if (engine::Image* gauge = BoosterImage.get()) gauge->fillAmount = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
}

void BoosterBase::start() {
  Player = scene().findWithTag("Player");
  // The test is for the key, not the value, so a player who has used the stock down to 0 is not
  // given the first-run boosts again.
  if (auto* prefs = engine().subsystem<engine::PrefsStore>(); prefs && !prefs->hasKey(keys::kBoosts))
    prefs->setInt(keys::kBoosts, kFirstRunBoosts);
  BoosterCount = storedBoosts();
  // Keeps the configured full charge, because BoostStop later overwrites BoostTime with the
  // remainder; update restores BoostTime from tt when it loads the next charge.
  tt = BoostTime;
  RemainingTime = BoostTime;
  if (BoosterCount != 0) {
    setGauge(tt > 0.0f ? RemainingTime / tt : 0.0f);
  } else {
    setGauge(0.0f);
    RemainingTime = 0.0f;
  }
}

void BoosterBase::BoostStart() {
  boost = true;
  t = static_cast<float>(time().time);
  // The loaded count and the stored stock must both be non-zero to boost with sound. The panel is
  // held back once the mission has failed or is complete.
  if (BoosterCount != 0 && storedBoosts() != 0) {
    if (engine::AudioSource* sound = BoosterSound.get()) sound->setEnabled(true);
  } else if (!gui::MFail && !gui::MComp) {
    showBoosterBundle();
  }
}

void BoosterBase::BoostStop() {
  boost = false;
  BoostTime = RemainingTime;  // the remainder carries over to the next press
  if (engine::AudioSource* sound = BoosterSound.get()) sound->setEnabled(false);
}

void BoosterBase::showBoosterBundle() {
  engine().setTimeScale(0.0f);
  if (engine::GameObject* panel = BoosterBundle.get()) panel->setActive(true);
  if (engine::GameObject* bar = topBar.get()) bar->setActive(false);
}

void BoosterBase::HideBoosterBundle() {
  // Drops the press that opened the panel, so the jet does not surge as soon as time runs again.
  boost = false;
  engine().setTimeScale(1.0f);
  // The stock is read again because it may have changed while the panel was up; the reload below
  // depends on this fresh count.
  BoosterCount = storedBoosts();
  engine::log::debug("boosts_hide", BoosterCount);
  if (BoosterCount > 0) reloadAfterPanel();
  if (engine::GameObject* panel = BoosterBundle.get()) panel->setActive(false);
  if (engine::GameObject* bar = topBar.get()) bar->setActive(true);
}

void BoosterBase::reloadAfterPanel() {
  tt = BoostTime;
  RemainingTime = BoostTime;
  setGauge(1.0f);
}

// The amount depends on the current frame's length and does not build up: a 0.01 s frame gives
// 0.4.
void BoosterBase::blurOn(float dt) { setBlur(mb1, engine::lerp(0.0f, 1.0f, dt * 40.0f)); }

void BoosterBase::update() {
  const float dt = time().deltaTime;
  const float now = static_cast<float>(time().time);

  if (RemainingTime > 0.0f) {
    setGauge(tt > 0.0f ? RemainingTime / tt : 0.0f);
  } else {
    // A press held past the last charge ends here, one frame after the charge ran out.
    boost = false;
    setBlur(mb1, 0.0f);
    setGauge(0.0f);
  }

  bool boosting = false;
  if (boost) {
    elapsed = now - t;
    // Measured from the press, not summed per frame. Pressed with 5 s loaded and held for 2 s,
    // this leaves 3; BoostStop stores that 3, and 1 s into the next press 2 remain.
    RemainingTime = BoostTime - elapsed;
    boosting = RemainingTime > 0.0f && BoosterCount > 0;
  }
  if (boosting) {
    surge(dt);
    blurOn(dt);
    // Either flight model's exhaust shows the afterburner.
    if (engine::GameObject* player = Player.get())
      if (auto* jet = player->getComponent<JetControls>()) jet->afterburn();
  } else if (RemainingTime <= 0.1f && BoosterCount > 0) {
    // The charge is spent: take it from the stock and load the next.
    --BoosterCount;
    // With 3 stored, 2 is written back and BoosterCount follows it. Without a preference store
    // only the count in memory goes down.
    if (auto* prefs = engine().subsystem<engine::PrefsStore>(); prefs && storedBoosts() > 0) {
      prefs->setInt(keys::kBoosts, storedBoosts() - 1);
      BoosterCount = storedBoosts();
      engine::log::debug("boosts_cycle", BoosterCount);
    }
    if (BoosterCount > 0) {
      BoostTime = tt;
      RemainingTime = tt;
      // Restarts the clock, so a button still held runs straight on into the new charge.
      t = now;
    }
  }

  if (boost) return;
  coast(dt);
  setBlur(mb1, 0.0f);
}

// --- first campaign: a surge inside the carrier's box ------------------------

void Booster::start() {
  if (engine::Camera* cam = engine::Camera::main(scene()))
    mb1 = cam->gameObject().getComponent<kit::MotionBlurEffect>();
  BoosterBase::start();
}

void Booster::surge(float dt) {
  engine::GameObject* player = Player.get();
  if (!player) return;
  glm::vec3 local = player->transform().localPosition();
  // The limit is tested before the step. A 0.02 s frame moves 1.6 units with the default
  // deviation, so 29 can end at 30.6.
  if (local.z < static_cast<float>(forwardLimit)) {
    local.z = engine::lerp(local.z, local.z + static_cast<float>(Forwarddeviation), dt * 2.0f);
    player->transform().setLocalPosition(local);
  }
}

void Booster::coast(float dt) {
  engine::GameObject* player = Player.get();
  if (!player) return;
  glm::vec3 local = player->transform().localPosition();
  if (local.z > 0.0f) local.z = engine::lerp(local.z, local.z - static_cast<float>(Forwarddeviation), dt * 2.0f);
  // Catches the step that overshoots the rest position: from 1, a 1.6 unit step would end at -0.6.
  if (local.z < 0.0f) local.z = 0.0f;
  player->transform().setLocalPosition(local);
}

// --- second campaign: airspeed --------------------------------------------------

void Booster1::surge(float) {
  engine::GameObject* player = Player.get();
  JetController* jet = player ? player->getComponent<JetController>() : nullptr;
  // The test comes before the multiplication, so sp can end just under 1.43 times speedmax.
  if (jet && jet->sp < jet->speedmax * 1.3f) jet->sp *= 1.1f;
}

void Booster1::blurOn(float dt) {
  if (kit::MotionBlurEffect* blur = mb1.get()) blur->setEnabled(true);
  BoosterBase::blurOn(dt);
}

// Leaves the airspeed alone and only switches the blur component off; blurOn enables it again on
// the next boosting frame.
void Booster1::coast(float) {
  if (Player)
    if (kit::MotionBlurEffect* blur = mb1.get()) blur->setEnabled(false);
}

void Booster1::reloadAfterPanel() {
  tt = kPanelChargeSeconds;
  RemainingTime = static_cast<float>(BoosterCount) * kPanelChargeSeconds;
  // The count is clamped by setGauge, so one charge or more shows a full gauge.
  setGauge(static_cast<float>(BoosterCount));
}

}  // namespace game
