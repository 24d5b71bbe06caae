// The OpenGL ES 3 side of the render system: shaders, per-frame buffers,
// the sky, offscreen targets for full-screen effects, and the passes of each
// camera. Needs a current GL context with the glad loader initialised.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/environment.h"
#include "engine/render/ground_occluder.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;
class Engine;
class PostEffect;
struct RenderStats;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // The frame's CPU part: each camera's culling and draw items, kept for draw.
  // Needs no GL.
  void prepare(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Drawable>& drawables,
               RenderStats& stats);
  // Draws what prepare kept.
  void draw(RenderStats& stats);
  // Multisampled anti-aliasing of the 3D view from the next frame: samples
  // per pixel, rounded down to what the driver offers; 0 or 1: none.
  void setMsaaSamples(int samples);
  // The current context draws on the CPU (Mesa's llvmpipe and the like).
  static bool softwareRasteriser();

 private:
  struct Target {
    unsigned fbo = 0;
    unsigned color = 0;
  };
  struct Multisampled {
    unsigned fbo = 0, color = 0, depth = 0;
    int samples = 0, width = 0, height = 0;
  };

  bool ensureReady();
  void ensureTargets(int width, int height);
  void releaseTargets();
  // The framebuffer the cameras draw into: the multisampled one, or 0 (the screen).
  unsigned ensureMultisampled(int width, int height);
  void releaseMultisampled();
  // A camera's view as prepared: what it draws, in order, and how.
  struct Pass {
    Camera* camera = nullptr;
    ViewInfo view;
    std::vector<PostEffect*> effects;
    float skyLowest = 0.0f;  // radians: the dome's lowest reach
    RenderQueue queue;
    std::vector<const DrawItem*> opaque, transparent;
    std::vector<float> skyColumns;  // empty: the camera draws no sky
  };
  void preparePass(Camera& camera, const std::vector<Drawable>& drawables, RenderStats& stats);
  void drawPass(Pass& pass, RenderStats& stats);
  void setFrameUniforms(ShaderProgram& program, const ViewInfo& view, const Environment& env);
  void drawItems(const std::vector<const DrawItem*>& items, RenderStats& stats);
  // The dome down to `lowest` (radians of elevation) and the sun.
  // The sky, its columns (kSkySegments) reaching down no lower than given.
  void drawSky(const ViewInfo& view, const Environment& env, const std::vector<float>& columnsLowest);
  void uploadGeometry(const RenderQueue& queue);
  void runEffects(const std::vector<PostEffect*>& effects, const Camera& camera, int width, int height, float dt);
  void checkErrors(const char* where);

  bool ready_ = false;
  bool failed_ = false;
  // Bit 0: lit, bit 1: textured, bit 2: a soft disc instead of a texture; from
  // kFacetedVariant (plus 1 when lit): an untextured, not additive mesh whose faces'
  // colours and normals are on their triangles' last vertices (Mesh::facesOnLastVertex).
  static constexpr int kFacetedVariant = 6;
  static constexpr int kSurfaceVariants = 8;
  ShaderProgram surface_[kSurfaceVariants];
  // A surface program's per-item uniforms: their locations, and what was last
  // set there, so that an item sets only what differs from the one before.
  struct ItemUniforms {
    int model = -1, normalMatrix = -1, color = -1, vertexColors = -1, fogOn = -1, additive = -1;
    bool known = false;  // the last values are set in the program
    glm::vec4 lastColor{0.0f};
    float lastVertexColors = 0.0f, lastFogOn = 0.0f, lastAdditive = 0.0f;
  };
  ItemUniforms itemUniforms_[kSurfaceVariants];
  ShaderProgram sky_;
  ShaderProgram sun_;
  VertexBuffers streamed_;  // the queue's batched geometry, refilled every frame
  Target targets_[2];
  unsigned depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  int msaaRequested_ = 0;
  Multisampled multisampled_;
  unsigned sceneFbo_ = 0;
  // The prepared frame.
  int width_ = 1, height_ = 1;
  float dt_ = 0.0f;
  Environment env_;
  bool firstClears_ = false;  // the first pass paints every pixel
  std::vector<Pass> passes_;  // the first passCount_ are this frame's; the rest keep their memory
  std::size_t passCount_ = 0;
  // This frame's ground that hides what lies behind it, and a camera's renderers in its view.
  std::vector<const GroundOccluder*> grounds_;
  struct Seen {
    Renderer* renderer;
    Bounds box;
    float distance;  // along the ground
  };
  std::vector<Seen> seen_;
  HorizonCuller horizon_;          // what the ground hides from the camera being drawn
  std::vector<float> skyGround_;   // its ground's horizon, where the sky need not reach
};

}  // namespace engine
