// The on-screen hit and miss marker: the image on the object tagged "HitTex".
// A player projectile raises it with the hit sprite when it strikes an enemy
// jet, or with the miss sprite 1.5 s after it was fired when it struck none
// (a projectile gone before then raises nothing). The marker hides itself 1 s
// after it is raised.
#pragma once
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace game {

// On a player projectile.
class HittexOn : public engine::Component {
 public:
  bool chk = false;          // this projectile hit an enemy jet
  engine::TexturePtr hit;    // the hit marker's sprite
  engine::TexturePtr mis;    // the miss marker's sprite

  // The miss check, 1.5 s after the projectile started; on a miss, the radio
  // tells the pilot to clear his mind one time in three.
  void dis();

 protected:
  void start() override;
  void onCollision(const engine::Collision& collision) override;
};

// On the marker object (tagged "HitTex"), next to its image.
class HitTexof : public engine::Component {
 public:
  bool chk = false;  // a hide is scheduled

  void dis();  // hides the image

 protected:
  void update() override;
};

}  // namespace game
