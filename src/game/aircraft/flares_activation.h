// Automatic flares: when an object tagged "missile" comes within 75 units,
// the aircraft may fire a burst of flares, and two seconds later that missile
// is re-tagged "Bullet", which takes it out of the incoming missiles (a
// seeking one then flies on unguided). One reaction per 3 seconds at most.
// The aircraft's own missiles are not incoming: they leave from inside the
// 75 units, and decoying them would spoil every shot.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class FlaresActivation : public engine::Component {
 public:
  static constexpr float kReactionRange = 75.0f;

  bool emit = false;  // a reaction is in progress; blocks further ones until stopFlares
  engine::Ref<engine::ParticleSystem> Flares;   // the burst
  engine::Ref<engine::ParticleSystem> Flares2;  // a second emitter, fired with it, paused when the reaction ends
  std::vector<engine::Ref<engine::GameObject>> missiles;  // the incoming missiles found last

  void stopFlares();
  // Waits 2 s, then re-tags the missile "Bullet" if it still exists.
  engine::Routine Change(engine::Ref<engine::GameObject> a);

 protected:
  void start() override;
  void update() override;

 private:
  void findMissiles();
};

}  // namespace game
