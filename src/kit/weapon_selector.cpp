/*
 * Resolves the selected index to a live launcher on every call, so one destroyed since the last
 * shot yields null instead of a stale pointer.
 */
#include "kit/weapon_selector.h"

#include "engine/core/game_object.h"

namespace kit {

void WeaponSelector::start() {
  if (!weapons.empty()) return;
  for (ProjectileLauncher* launcher : gameObject().getComponentsInChildren<ProjectileLauncher>())
    weapons.push_back({.launcher = launcher, .icon = nullptr, .name = launcher->gameObject().name()});
}

const Weapon* WeaponSelector::currentWeapon() const {
  if (current < 0 || current >= static_cast<int>(weapons.size())) return nullptr;
  const Weapon& w = weapons[static_cast<std::size_t>(current)];
  return w.launcher ? &w : nullptr;
}

ProjectileLauncher* WeaponSelector::currentLauncher() const {
  const Weapon* w = currentWeapon();
  return w ? w->launcher.get() : nullptr;
}

engine::GameObject* WeaponSelector::launchCurrent() {
  ProjectileLauncher* launcher = currentLauncher();
  return launcher ? launcher->shoot() : nullptr;
}

void WeaponSelector::switchToNext() {
  const int count = static_cast<int>(weapons.size());
  if (count == 0) return;
  // An index out of range counts as the last slot, so the search begins at 0: with 3 weapons, (2 +
  // 1) % 3. The final step tries the starting slot itself; if no launcher is left, `current` stays
  // as it was.
  const int from = current >= 0 && current < count ? current : count - 1;
  for (int step = 1; step <= count; ++step) {
    const int next = (from + step) % count;
    if (weapons[static_cast<std::size_t>(next)].launcher) {
      current = next;
      return;
    }
  }
}

}  // namespace kit
