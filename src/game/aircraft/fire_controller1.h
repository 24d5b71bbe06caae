// The second campaign's fire controller: a missile button (fireStart /
// fireStop, `chk`) and a gun button (fireStartf / fireStopf, `chkf`), no
// weapon switch and no icon scaling. With no enemy jet left the gun always
// stops; the missiles keep firing only in "Scene6".
#pragma once
#include "game/aircraft/fire_controls.h"

namespace game {

class FireController1 : public FireControls {
 public:
  // wp (inherited) is the gun.
  engine::Ref<kit::ProjectileLauncher> wp1;  // the missiles
  bool chkf = false;                         // gun trigger held

  void fireStart() { chk = true; }
  void fireStop() { chk = false; }
  void fireStartf() { chkf = true; }
  void fireStopf() { chkf = false; }
  void closeMissileBundle() override;

 protected:
  void start() override;
  void update() override;

  kit::ProjectileLauncher* gunLauncher() const override { return wp.get(); }
  kit::ProjectileLauncher* missileLauncher() const override { return wp1.get(); }
};

}  // namespace game
