// The pulse read-out: a rate worked out from the health (85 at full health,
// 165 at none, a little random), written on the child "p_text", over a pulse
// curve whose frames ("Holographic/output/pulse") run faster as health falls.
// pulse_rotation tilts a read-out against the turn of the panel it sits in.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"

namespace engine { struct Material; }

namespace game {

class pulse : public engine::Component {
 public:
  std::vector<engine::TexturePtr> textures;
  engine::Material* goMaterial = nullptr;
  int frameCounter = 0;
  float delay = 0.04f;
  float pulse_ = 0.0f;
  int t = 85;
  float a = 1.0f;

  // Advances the curve one frame after delay seconds, then stops every running PlayLoop.
  engine::Routine PlayLoop(float delay);

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

class pulse_rotation : public engine::Component {
 public:
  float rot = 0.0f;

 protected:
  void update() override;
};

}  // namespace game
