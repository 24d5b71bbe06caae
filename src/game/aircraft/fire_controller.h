// The first campaign's fire controller: one fire button for the selected
// weapon (the gun at start) and a switch between gun and missiles. The HUD
// icon of the selected weapon and the pressed fire button are shown 1.25
// times larger.
#pragma once
#include <glm/glm.hpp>

#include "game/aircraft/fire_controls.h"

namespace game {

class FireController : public FireControls {
 public:
  static constexpr float kEnlarged = 1.25f;

  engine::Ref<engine::GameObject> Bullet;   // HUD gun icon
  engine::Ref<engine::GameObject> Missile;  // HUD missile icon
  engine::Ref<engine::GameObject> fire;     // the fire button's graphic
  glm::vec3 tempLocalFireScale{1.0f};       // its scale at start

  void fireStart();
  void fireStop();
  // Swaps the selected weapon, read from which icon is larger; without a
  // "Player" only the icons swap.
  void change();

 protected:
  void start() override;
  void update() override;

  kit::ProjectileLauncher* gunLauncher() const override { return gun_.get(); }
  kit::ProjectileLauncher* missileLauncher() const override { return missiles_.get(); }

 private:
  engine::Ref<kit::ProjectileLauncher> gun_;
  engine::Ref<kit::ProjectileLauncher> missiles_;
};

}  // namespace game
