// The health and armour gauges: each shows one frame of its texture set,
// chosen from its panel setting (frame 0 full, frame 19 empty), tinted by
// the panel's opacity.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace engine { struct Material; }

namespace game {

class FrameGauge : public engine::Component {
 public:
  static constexpr int kFrames = 20;  // the frames a full set has

  std::vector<engine::TexturePtr> textures;
  engine::Material* goMaterial = nullptr;
  int frameCounter = 0;
  float a = 1.0f;

  // The frame shown for a setting of 0..100: (100 - value) / 5.263 to the nearest whole number, halves to even.
  static int frameFor(float value);

 protected:
  FrameGauge(const char* element, const char* folder) : element_(element), folder_(folder) {}
  void awake() override;
  void start() override;
  void update() override;
  // Copies the setting into the shared value and returns it.
  virtual float takeSetting() = 0;

 private:
  const char* element_;
  const char* folder_;
};

class health : public FrameGauge {
 public:
  static inline float health_ = 100.0f;  // read by the pulse read-out
  health() : FrameGauge("health", "Holographic/output/main/health") {}

 protected:
  float takeSetting() override;
};

class armor : public FrameGauge {
 public:
  static inline float armor_ = 100.0f;
  armor() : FrameGauge("armor", "Holographic/output/main/armor") {}

 protected:
  float takeSetting() override;
};

}  // namespace game
