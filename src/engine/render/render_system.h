// Each frame after lateUpdate: advances particle systems, works out which
// renderers a camera sees (and tells their objects when that changes), and,
// when built with GL, draws every enabled camera by depth into the default
// framebuffer at the platform's screen size. Without GL it does everything
// except the drawing, so game logic that reads particles or visibility runs
// in tests.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/renderer.h"

namespace engine {

class Camera;
class GlRenderer;

struct RenderStats {
  int cameras = 0;
  int visibleRenderers = 0;
  int drawCalls = 0;
  long triangles = 0;
  int hiddenByGround = 0;  // renderers in a camera's view that the ground hides from it
};

class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(bool withGl = false);
  ~RenderSystem() override;

  // Visibility, and with GL each camera's culling and draw items.
  void render(Engine& engine) override;
  // With GL, the cameras' draw calls.
  void draw(Engine& engine) override;
  int renderOrder() const override { return 0; }

  const RenderStats& stats() const { return stats_; }

  // Multisampled anti-aliasing of the 3D view (samples per pixel; 0 or 1:
  // none), from the next frame. Without GL there is nothing to smooth.
  void setMsaaSamples(int samples);
  // Drawing happens on the CPU (a software rasteriser): pixels are dear.
  // False without GL.
  bool drawsInSoftware() const;

  // Enabled cameras on active objects, lowest depth first (creation order on ties).
  static std::vector<Camera*> camerasInDrawOrder(const Scene& scene);

 private:
  void updateVisibility(const std::vector<Renderer*>& renderers, const std::vector<Camera*>& cameras);

  std::unique_ptr<GlRenderer> gl_;
  RenderStats stats_;
  std::vector<Drawable> drawables_;  // this frame's, in the renderers' order
};

}  // namespace engine
