/*
 * Holds the ammunition rules common to both controllers. A subclass finds its launchers, then
 * calls takeStartCounts, which fixes the amounts that count as 100 percent. In each frame it
 * passes a launcher to shootWith for a held trigger and then calls showCounts. An empty missile
 * launcher leads to the panel, which stops game time until closeMissileBundle reloads from the
 * stock. The stored stock and the launcher's ammunition are separate numbers, stepped down
 * separately.
 */
#include "game/aircraft/fire_controls.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/text.h"
#include "game/missions/gui.h"
#include "game/shell/cash.h"
#include "game/shell/pref_keys.h"
#include "kit/projectile_launcher.h"

namespace game {
namespace {

engine::PrefsStore* prefsOf(engine::Engine& e) { return e.subsystem<engine::PrefsStore>(); }

int missileStock(const engine::Engine& e) { return storedStock(e, keys::kMissiles); }

// A float in its general format, seven significant digits at most and no
// trailing zeros: 87.5, 100, 71.2 (not the float's 71.200005), 33.33334.
std::string generalFormat(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  // to_chars writes no terminating zero, so the string is bounded by the returned end pointer.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

float percentOf(const kit::ProjectileLauncher* launcher, float full) {
  // The negated comparison also rejects NaN, and a launcher that started empty gives 0 instead of
  // a division by zero. 35 rounds of 40 give 87.5.
  if (!launcher || !(full > 0.0f)) return 0.0f;
  return static_cast<float>(launcher->ammunition) / full * 100.0f;
}

void setBlink(const engine::Ref<engine::GameObject>& icon) {
  if (!icon) return;
  if (auto* animator = icon->getComponent<engine::Animator>()) animator->setBool("blink", true);
}

}  // namespace

engine::Ref<kit::ProjectileLauncher> FireControls::launcherTagged(engine::Scene& scene, const char* tag) {
  engine::GameObject* o = scene.findWithTag(tag);
  auto* launcher = o ? o->getComponent<kit::ProjectileLauncher>() : nullptr;
  if (!launcher) engine::log::warn("Fire controller: no launcher on an object tagged '", tag, "'; it cannot fire");
  return launcher;
}

void FireControls::takeStartCounts() {
  kit::ProjectileLauncher* missiles = missileLauncher();
  // Must come before temp2 is taken: 10 loaded and 5 in stock make 15 the full amount, so 12 left
  // reads 80 percent.
  if (missiles) missiles->ammunition = engine::saturatingAdd(missiles->ammunition, missileStock(engine()));
  if (kit::ProjectileLauncher* gun = gunLauncher()) temp = static_cast<float>(gun->ammunition);
  if (missiles) temp2 = static_cast<float>(missiles->ammunition);
  // Starts the stock's clock, so its first step waits until more than one fireInterval has passed.
  t = time().time;
  if (missiles && temp2 <= 0.0f)
    engine::log::warn("Fire controller: the missile launcher starts empty; its counter shows 0 %");
}

bool FireControls::playerExists() const { return scene().findWithTag("Player") != nullptr; }

bool FireControls::noEnemyJetLeft() const { return scene().findWithTag("EnemyJet") == nullptr; }

bool FireControls::keepsFiringWithoutEnemies() const { return scene().name() == "Scene6"; }

bool FireControls::paused() const { return time().timeScale == 0.0f; }

void FireControls::shootWith(kit::ProjectileLauncher& launcher) {
  launcher.shoot();
  // Gun shots end here; the panel and the stock concern missiles only.
  if (&launcher != missileLauncher()) return;
  if (launcher.ammunition == 0 && !chk3 && !gui::MFail && !gui::MComp) {
    schedule("showMissileBundle", 1.0f, [this] { showMissileBundle(); });
    // Keeps a trigger held on an empty launcher from scheduling the panel again every frame.
    chk3 = true;
  }
  // Only while missiles remain after the shot: the last one is not taken from the stock.
  if (launcher.ammunition > 0 && time().time > t + launcher.fireInterval) {
    // This method runs every frame the trigger is held, so the clock paces the stock: with an
    // interval of 0.5 and a step at 10.0, the next comes after 10.5.
    t = time().time;
    const int stock = missileStock(engine());
    engine::log::debug("previous", stock);
    if (stock > 0)
      if (engine::PrefsStore* prefs = prefsOf(engine())) prefs->setInt(keys::kMissiles, stock - 1);
  }
}

float FireControls::gunPercent() const { return percentOf(gunLauncher(), temp); }
float FireControls::missilePercent() const { return percentOf(missileLauncher(), temp2); }

void FireControls::showCounts(bool blink) {
  // Without a player the counters keep their last text and the icons stay as they are.
  if (!playerExists()) return;
  const float missiles = missilePercent();
  if (bulletCounter) bulletCounter->text = generalFormat(gunPercent()) + "%";
  // The cast drops the fraction: 1 missile of 150 shows 0%, yet the icons stay, because they are
  // tested against the unrounded value.
  if (MissileCounter) MissileCounter->text = std::to_string(static_cast<int>(missiles)) + "%";
  if (!chk2 && missiles <= 20.0f) {
    if (blink) {
      setBlink(leftmissile);
      setBlink(Rightmissile);
    }
    // Set with or without the blink, so the step runs once; 3 missiles of 15 are exactly 20
    // percent and trigger it.
    chk2 = true;
  }
  if (missiles <= 0.0f) {
    if (leftmissile) leftmissile->setActive(false);
    if (Rightmissile) Rightmissile->setActive(false);
  }
}

void FireControls::showMissileBundle() {
  // Paused with no panel to close, the game could never resume.
  if (!MissileBundle) {
    engine::log::warn("Fire controller on '", gameObject().name(),
                      "' has no out-of-missiles panel: the game goes on without it");
    return;
  }
  MissileBundle->setActive(true);
  engine().setTimeScale(0.0f);
  if (topBar) topBar->setActive(false);
}

void FireControls::closeMissileBundle() {
  engine().setTimeScale(1.0f);
  if (MissileBundle) MissileBundle->setActive(false);
  // The missiles are reloaded, whichever weapon is selected.
  if (kit::ProjectileLauncher* missiles = missileLauncher()) missiles->ammunition = missileStock(engine());
  if (topBar) topBar->setActive(true);
  // Lets the panel be scheduled again. If the stock was 0 the launcher is still empty, and the
  // next missile shot does so.
  chk3 = false;
}

}  // namespace game
