// The OpenGL ES 3 side of the render system: shaders, per-frame buffers,
// the sky, and the passes of each camera. Needs a current GL context with
// the glad loader initialised.
#pragma once
#include <vector>

namespace engine {

class Camera;
class Engine;
class Renderer;
struct RenderStats;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
            RenderStats& stats);
};

}  // namespace engine
