// How a surface is drawn: a colour (alpha counts for the blended modes), an
// optional main texture, the mesh's vertex colours, and a shading mode.
#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/texture.h"

namespace engine {

enum class Shading {
  Lit,          // sun and ambient, flat per face; opaque
  Unlit,        // the colour as it is; opaque
  Additive,     // adds light (glows, exhaust, traces); no depth writes
  Transparent,  // alpha blended, drawn back to front after the opaque ones
};

struct Material {
  glm::vec4 color{1.0f};
  TexturePtr texture;
  Shading shading = Shading::Lit;
  bool vertexColors = false;  // multiply by the mesh's vertex colours
  bool doubleSided = false;   // draw back faces too
  bool fog = true;            // take the scene's distance fog
  // Instead of a texture, a round spot over the uv square fading from its
  // centre, alpha (1 - r^2)^2 (particles): worked out per pixel, which costs a
  // software rasteriser far less than sampling a texture.
  bool softDisc = false;
};

// Additive and transparent surfaces blend over what is behind them and write no depth.
inline bool isBlended(const Material& m) { return m.shading == Shading::Additive || m.shading == Shading::Transparent; }

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(const glm::vec4& color, Shading shading = Shading::Lit, bool vertexColors = false) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->shading = shading;
  m->vertexColors = vertexColors;
  return m;
}

}  // namespace engine
