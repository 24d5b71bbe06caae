// The free-flight jet meeting the ground: a slow touchdown on a runway lands
// it (tyre smoke and a screech, once until it climbs again), while its body
// touching anything dangerous, its wheels touching anything but a runway, or
// a touchdown too fast damages it through its HitPoints.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class FlightOnHit1 : public engine::Component {
 public:
  static constexpr float kTouchdownSpeed = 300.0f;  // below it the wheels land; above it they hurt
  static constexpr float kRearmHeight = 10.0f;

  std::vector<std::string> Tag{"Scene"};  // objects that hurt the body on contact
  int Damage = 100;
  std::vector<engine::AudioClipPtr> SoundOnHit;
  bool chk = false;   // touched down slowly and not yet back above 10
  engine::Ref<engine::ParticleSystem> f1, f2;  // tyre smoke
  bool pchk = false;  // the touchdown effects have played since last above 10
  engine::Ref<engine::AudioSource> TyreCreekSound;
  bool standChk = false;  // set 2 s after start; until then touchdowns are silent

  void stchkon() { standChk = true; }

 protected:
  void start() override;
  void lateUpdate() override;
  void onCollision(const engine::Collision& collision) override;

 private:
  bool wheelsTouch(const std::string& otherTag);  // true when the touch damages
  void touchdownEffects();
};

}  // namespace game
