// A scene's sky, sun and fog. A scene without a SceneEnvironment gets the
// defaults: a clear blue sky fading to a hazy horizon, an afternoon sun.
#pragma once
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Scene;

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

// Ground that closes the view from above: opaque and without holes at or
// above `height` over the square of half side `halfSize` around `centre`
// (world x, z). A scene whose ground or sea holds that out past the far plane
// says so, and the sky is then drawn only down to where that floor leaves the
// view instead of under the ground. A halfSize of 0 (menus, hangar): none.
struct ClosedFloor {
  float height = 0.0f;
  glm::vec2 centre{0.0f};
  float halfSize = 0.0f;
};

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
  ClosedFloor closedFloor;

  // How much of a colour at this distance is replaced by fog (0..1).
  float fogAmount(float distance) const;
};

// The lowest elevation (radians, negative below the horizon) the sky must be
// drawn down to, seen from `eye` by a camera with these clip distances: every
// ray further down meets the closed floor well inside the view's depth range.
// -pi/2 (the whole dome) where no floor closes the view under the camera.
float skyLowestElevation(const Environment& env, const glm::vec3& eye, float nearClip, float farClip);

// The same round a dome of `columns` edges from the horizontal directions
// k / columns of a turn (from +x towards +z), each edge a straight line on
// screen to the next: per column the lowest elevation its vertex must have so
// that neither edge beside it rises over ground that closes the view, given
// per direction bin the slope below which it does (`ground`, of
// HorizonCuller::kBins bins by HorizonCuller::binOf; a dome's edge between
// two vertices bows up between them when above the horizon), and no lower
// than `lowest`.
std::vector<float> skyColumnsLowest(const std::vector<float>& ground, int columns, float lowest);

class SceneEnvironment : public Component {
 public:
  Environment environment;

  // The first active environment of the scene, else the defaults.
  static const Environment& of(const Scene& scene);
};

}  // namespace engine
