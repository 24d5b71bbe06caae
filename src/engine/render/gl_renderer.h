// The OpenGL ES 3 side of the render system: shaders, per-frame buffers,
// the sky, offscreen targets for full-screen effects, and the passes of each
// camera. Needs a current GL context with the glad loader initialised.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;
class Engine;
class PostEffect;
class Renderer;
struct Environment;
struct RenderStats;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void draw(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
            RenderStats& stats);

 private:
  struct Target {
    unsigned fbo = 0;
    unsigned color = 0;
  };

  bool ensureReady();
  void ensureTargets(int width, int height);
  void releaseTargets();
  void drawCamera(Camera& camera, const std::vector<Renderer*>& renderers, const Environment& env, int width,
                  int height, float dt, RenderStats& stats);
  void setFrameUniforms(ShaderProgram& program, const ViewInfo& view, const Environment& env);
  void drawItems(const std::vector<const DrawItem*>& items, RenderStats& stats);
  void drawSky(const ViewInfo& view, const Environment& env);
  void uploadGeometry();
  void runEffects(const std::vector<PostEffect*>& effects, const Camera& camera, int width, int height, float dt);
  void checkErrors(const char* where);

  bool ready_ = false;
  bool failed_ = false;
  ShaderProgram surface_[4];  // bit 0: lit, bit 1: textured
  ShaderProgram sky_;
  ShaderProgram sun_;
  VertexBuffers streamed_;  // the queue's batched geometry, refilled every frame
  Target targets_[2];
  unsigned depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  RenderQueue queue_;
};

}  // namespace engine
