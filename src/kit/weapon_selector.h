// The weapons an aircraft carries, one of them selected: launchCurrent fires
// the selected launcher by its own rules (ammunition, interval, reload), and
// switchToNext selects the next launcher that still exists, wrapping round.
// Left empty, the list is filled at start-up with the aircraft's launchers in
// the order they stand under it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/texture.h"
#include "kit/projectile_launcher.h"

namespace kit {

struct Weapon {
  engine::Ref<ProjectileLauncher> launcher;
  engine::TexturePtr icon;  // optional: what an overlay shows for it
  std::string name;
};

class WeaponSelector : public engine::Component {
 public:
  std::vector<Weapon> weapons;
  int current = 0;

  // The selected weapon and its launcher (null when it is gone or there is none).
  const Weapon* currentWeapon() const;
  ProjectileLauncher* currentLauncher() const;
  // The shot's object, or null when nothing was fired.
  engine::GameObject* launchCurrent();
  void switchToNext();

 protected:
  void start() override;
};

}  // namespace kit
