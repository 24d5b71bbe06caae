// A scene's sky, sun and fog. A scene without a SceneEnvironment gets the
// defaults: a clear blue sky fading to a hazy horizon, an afternoon sun.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Scene;

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct Environment {
  glm::vec3 skyTop{0.16f, 0.36f, 0.74f};
  glm::vec3 skyHorizon{0.70f, 0.80f, 0.90f};
  glm::vec3 skyGround{0.50f, 0.54f, 0.56f};  // below the horizon, seen from high up
  FogMode fogMode = FogMode::Exponential;
  glm::vec3 fogColor{0.70f, 0.80f, 0.90f};   // the horizon's haze
  float fogStart = 200.0f;     // linear fog: clear up to here
  float fogEnd = 3000.0f;      // linear fog: fully fogged from here
  float fogDensity = 0.00045f; // exponential fogs, per world unit
  glm::vec3 sunDirection{-0.35f, 0.55f, 0.45f};  // towards the sun (normalised when used)
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  glm::vec3 ambient{0.40f, 0.45f, 0.52f};
  bool sunDisc = true;  // draw the sun in the sky

  // How much of a colour at this distance is replaced by fog (0..1).
  float fogAmount(float distance) const;
};

class SceneEnvironment : public Component {
 public:
  Environment environment;

  // The first active environment of the scene, else the defaults.
  static const Environment& of(const Scene& scene);
};

}  // namespace engine
